#pragma once

// Root opens a file whatever its mode says, so a device node that refuses
// to open shows only to a thread without that override. This one clears
// it from the calling thread's effective capabilities (capabilities are
// per thread) and gives it back at the end; without root nothing changes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tolva::testing {

class WithoutFileAccessOverride {
 public:
  WithoutFileAccessOverride() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    changed_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutFileAccessOverride() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
  WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};  // pid 0: this thread
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

}  // namespace tolva::testing
