#pragma once

// The three system calls the ppdev layer makes, behind one seam so that its
// tests can put an emulated port device in the kernel's place; each returns
// what the system call returns, with -errno in place of -1.

namespace tolva::platform {

class PpdevCalls {
 public:
  virtual ~PpdevCalls() = default;
  virtual int Open(const char* path) = 0;
  virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
  virtual int Close(int fd) = 0;
};

// The kernel's own.
PpdevCalls& SystemPpdevCalls();

}  // namespace tolva::platform
