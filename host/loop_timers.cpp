#include "host/loop_timers.h"

#include <vector>

namespace tolva::host {

link::TimerService::TimerId LoopTimers::StartPeriodic(std::uint32_t periodMs,
                                                      std::function<void()> tick) {
  const std::chrono::milliseconds period(periodMs);
  timers_[++lastId_] = {period, Clock::now() + period, std::move(tick)};
  return lastId_;
}

void LoopTimers::Stop(TimerId id) {
  timers_.erase(id);
}

void LoopTimers::RunDue(Clock::time_point now) {
  std::vector<TimerId> due;
  for (const auto& [id, timer] : timers_) {
    if (timer.due <= now) due.push_back(id);
  }
  for (TimerId id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;  // a tick before stopped it
    // The next tick is due a period after this one was, so a late tick does
    // not shift the ones after it; a tick more than a period late is skipped.
    it->second.due += it->second.period;
    if (it->second.due <= now) it->second.due = now + it->second.period;
    auto tick = it->second.tick;
    tick();
  }
}

LoopTimers::Clock::time_point LoopTimers::NextDue() const {
  auto next = Clock::time_point::max();
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
  return next;
}

}  // namespace tolva::host
