#pragma once

// Periodic timers that tick only when a test says so.

#include <functional>
#include <map>

#include "link/timer_service.h"

namespace tolva::testing {

class ManualTimers final : public link::TimerService {
 public:
  TimerId StartPeriodic(std::uint32_t periodMs, std::function<void()> tick) override {
    if (refuse) return 0;
    timers_[++lastId_] = {periodMs, std::move(tick)};
    return lastId_;
  }
  void Stop(TimerId id) override { timers_.erase(id); }

  // One tick of every running timer.
  void TickAll() {
    auto running = timers_;
    for (auto& [id, timer] : running) timer.tick();
  }
  std::size_t Running() const { return timers_.size(); }
  std::uint32_t PeriodOfOnly() const {
    return timers_.empty() ? 0 : timers_.begin()->second.period;
  }

  bool refuse = false;

 private:
  struct Timer {
    std::uint32_t period;
    std::function<void()> tick;
  };
  std::map<TimerId, Timer> timers_;
  TimerId lastId_ = 0;
};

}  // namespace tolva::testing
