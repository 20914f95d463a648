#include "platform/posix/posix_clock.h"

#include <thread>

#include "platform/clock.h"

namespace tolva::platform {

std::uint32_t MillisecondTick(std::chrono::steady_clock::duration sinceStart) {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
  // Converting to an unsigned type keeps the value modulo 2^32.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds.count()));
}

namespace {

// The monotonic clock (time since boot on Linux): unlike the wall clock it
// never jumps when the user or a time service sets the date.
class PosixClock final : public Clock {
 public:
  std::uint32_t TickCount() override {
    return MillisecondTick(std::chrono::steady_clock::now().time_since_epoch());
  }
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

}  // namespace

Clock& SystemClock() {
  static PosixClock clock;  // holds no state: one instance serves every caller
  return clock;
}

}  // namespace tolva::platform
