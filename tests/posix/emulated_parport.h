#pragma once

// /dev/parport0 as the kernel's ppdev driver presents it, emulated: the
// ioctls the layer sends are decoded by their real numbers and argument
// shapes and carried out on the virtual board's port registers. Like the
// hardware behind ppdev, the control register's bit 5 is the data
// direction that PPDATADIR sets; the extended-control register is never
// reached.

#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/posix/ppdev_calls.h"
#include "sim/virtual_parallel_port.h"

namespace tolva::testing {

class EmulatedParport final : public platform::PpdevCalls {
 public:
  EmulatedParport(sim::VirtualParallelPort& port, std::string path)
      : port_(port), path_(std::move(path)) {}

  int openError = 0;       // errno of the open, 0: it opens
  int exclusiveError = 0;  // errno of PPEXCL
  int claimError = 0;      // errno of PPCLAIM
  bool failRegisters = false;
  std::vector<unsigned long> requests;  // every ioctl, in order
  // Control writes that raised the read request (control line 1) while the
  // data lines still drove out: the board then drives them too.
  int readRequestsWhileDriving = 0;
  int opens = 0;
  int closes = 0;

  int Open(const char* path) override {
    if (path_ != path) return -ENOENT;
    if (openError != 0) return -openError;
    ++opens;
    return kFd;
  }
  int Close(int fd) override {
    if (fd != kFd) return -EBADF;
    ++closes;
    return 0;
  }
  int Ioctl(int fd, unsigned long request, void* argument) override {
    if (fd != kFd) return -EBADF;
    requests.push_back(request);
    if (request == PPEXCL) return -exclusiveError;
    if (request == PPCLAIM) {
      if (claimError != 0) return -claimError;
      claimed_ = true;
      return 0;
    }
    if (request == PPRELEASE) {
      claimed_ = false;
      return 0;
    }
    if (!claimed_) return -EINVAL;
    if (failRegisters) return -EIO;
    return Register(request, argument);
  }

 private:
  static constexpr int kFd = 7;
  static constexpr unsigned char kReadRequest = 0x02;

  int Register(unsigned long request, void* argument) {
    auto* byte = static_cast<unsigned char*>(argument);
    const std::uint16_t base = port_.Base();
    if (request == PPWDATA) {
      port_.Out32(base, *byte);
    } else if (request == PPRDATA) {
      *byte = static_cast<unsigned char>(port_.Inp32(base));
    } else if (request == PPRSTATUS) {
      *byte = static_cast<unsigned char>(port_.Inp32(base + 1));
    } else if (request == PPWCONTROL) {
      const bool raisesReadRequest = (*byte & kReadRequest) != 0 && (lines_ & kReadRequest) == 0;
      if (raisesReadRequest && !reverse_) ++readRequestsWhileDriving;
      lines_ = *byte & 0x0F;
      WriteControl();
    } else if (request == PPRCONTROL) {
      *byte = lines_;
    } else if (request == PPDATADIR) {
      reverse_ = *static_cast<int*>(argument) != 0;
      WriteControl();
    } else {
      return -ENOTTY;
    }
    return 0;
  }
  void WriteControl() {
    port_.Out32(port_.Base() + 2, static_cast<std::uint16_t>(lines_ | (reverse_ ? 0x20 : 0)));
  }

  sim::VirtualParallelPort& port_;
  std::string path_;
  bool claimed_ = false;
  unsigned char lines_ = 0;
  bool reverse_ = false;
};

}  // namespace tolva::testing
