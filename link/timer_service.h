#pragma once

// Periodic timers of the host (a QTimer in the window, a manual timer in tests).

#include <cstdint>
#include <functional>

namespace tolva::link {

class TimerService {
 public:
  using TimerId = std::uintptr_t;  // 0: no timer

  virtual ~TimerService() = default;
  // Starts a timer that calls `tick` every `periodMs`; 0 when it cannot be started.
  virtual TimerId StartPeriodic(std::uint32_t periodMs, std::function<void()> tick) = 0;
  virtual void Stop(TimerId id) = 0;
};

}  // namespace tolva::link
