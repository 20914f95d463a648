/*
 * Forwards open, ioctl and close straight to the kernel, turning a -1 result into the negated
 * errno so callers get the cause in the return value.
 */
#include "platform/posix/ppdev_calls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace tolva::platform {

namespace {

int Result(int value) {
  return value < 0 ? -errno : value;
}

class KernelPpdevCalls final : public PpdevCalls {
 public:
  // O_CLOEXEC keeps the port's descriptor out of programs this one starts.
  int Open(const char* path) override { return Result(::open(path, O_RDWR | O_CLOEXEC)); }
  int Ioctl(int fd, unsigned long request, void* argument) override {
    return Result(::ioctl(fd, request, argument));
  }
  int Close(int fd) override { return Result(::close(fd)); }
};

}  // namespace

PpdevCalls& SystemPpdevCalls() {
  static KernelPpdevCalls calls;  // holds no state
  return calls;
}

}  // namespace tolva::platform
