#pragma once

// Periodic timers for a program without a window's message loop: the
// program's own loop runs the ticks that are due.

#include <chrono>
#include <functional>
#include <map>

#include "link/timer_service.h"

namespace tolva::host {

class LoopTimers final : public link::TimerService {
 public:
  using Clock = std::chrono::steady_clock;

  TimerId StartPeriodic(std::uint32_t periodMs, std::function<void()> tick) override;
  void Stop(TimerId id) override;

  // Runs every tick that is due at `now`, each timer at most once.
  void RunDue(Clock::time_point now = Clock::now());
  // When the next tick is due; Clock::time_point::max() with no timer.
  Clock::time_point NextDue() const;

 private:
  struct Timer {
    std::chrono::milliseconds period;
    Clock::time_point due;
    std::function<void()> tick;
  };
  std::map<TimerId, Timer> timers_;
  TimerId lastId_ = 0;
};

}  // namespace tolva::host
