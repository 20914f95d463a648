// The system's millisecond tick and pause.

#include <windows.h>

#include "platform/clock.h"

namespace tolva::platform {

namespace {

// GetTickCount counts milliseconds since the system started and wraps to 0
// after 2^32 - 1, which is the tick the transports expect: elapsed time is
// the unsigned difference of two ticks.
class Win32Clock final : public Clock {
 public:
  std::uint32_t TickCount() override { return GetTickCount(); }
  void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

}  // namespace

Clock& SystemClock() {
  static Win32Clock clock;  // holds no state: one instance serves every caller
  return clock;
}

}  // namespace tolva::platform
