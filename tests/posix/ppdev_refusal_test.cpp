// Why a parallel port does not open, as the ppdev layer tells the user: the
// kernel answers the open and the exclusive claim with the same errno for
// different causes, so the cause depends on where the answer came.

#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/ppdev_calls.h"
#include "platform/posix/ppdev_parallel_port.h"

namespace tolva::testing {
namespace {

// /dev/parport0 as far as its open and claim go.
class RefusingParport final : public platform::PpdevCalls {
 public:
  int openError = 0;   // errno of the open, 0: it opens
  int claimError = 0;  // errno of PPCLAIM
  std::vector<unsigned long> requests;
  int opens = 0;
  int closes = 0;

  int Open(const char* path) override {
    if (std::string(path) != "/dev/parport0") return -ENOENT;
    if (openError != 0) return -openError;
    ++opens;
    return kFd;
  }
  int Ioctl(int fd, unsigned long request, void*) override {
    if (fd != kFd) return -EBADF;
    requests.push_back(request);
    return request == PPCLAIM ? -claimError : 0;
  }
  int Close(int fd) override {
    if (fd != kFd) return -EBADF;
    ++closes;
    return 0;
  }

 private:
  static constexpr int kFd = 5;
};

TEST(PpdevRefusal, TheCauseFollowsTheStageThatRefused) {
  struct Case {
    const char* name;
    int openError;
    int claimError;
    const char* cause;
  };
  // ppdev registers the port exclusively at the claim and answers ENXIO when
  // another driver (the printer driver lp) or program has registered on it;
  // at the open ENXIO means a device node without its driver.
  const Case cases[] = {
      {"no driver behind the node", ENXIO, 0, "modprobe ppdev"},
      {"held by the printer driver", 0, ENXIO, "another driver or program holds the port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefusingParport parport;
    parport.openError = c.openError;
    parport.claimError = c.claimError;
    std::ostringstream diagnostics;
    platform::PpdevParallelPort port(parport, "/dev", &diagnostics);

    EXPECT_FALSE(port.OpenPortDevice("LPT1", 888));
    EXPECT_NE(diagnostics.str().find("/dev/parport0"), std::string::npos) << diagnostics.str();
    EXPECT_NE(diagnostics.str().find(c.cause), std::string::npos) << diagnostics.str();
    EXPECT_EQ(diagnostics.str().find(c.openError != 0 ? "rmmod lp" : "modprobe"), std::string::npos)
        << diagnostics.str();
    EXPECT_EQ(parport.opens, parport.closes);
    for (const unsigned long request : parport.requests) {
      EXPECT_NE(request, static_cast<unsigned long>(PPRELEASE)) << "released what was not claimed";
    }
  }
}

}  // namespace
}  // namespace tolva::testing
