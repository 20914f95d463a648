#pragma once

// Time as the transports see it: a millisecond tick that wraps at 32 bits,
// and a pause. Tests give a manual clock, so no test waits for real time.

#include <cstdint>

namespace tolva::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t TickCount() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The system's clock.
Clock& SystemClock();

}  // namespace tolva::platform
