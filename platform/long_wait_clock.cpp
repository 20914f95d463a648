#include "platform/long_wait_clock.h"

#include <algorithm>
#include <utility>

namespace tolva::platform {

void LongWaitClock::Watch(std::function<void()> onLong) {
  onLong_ = std::move(onLong);
  start_ = inner_.TickCount();
}

void LongWaitClock::Unwatch() {
  onLong_ = nullptr;
}

std::uint32_t LongWaitClock::TickCount() {
  const std::uint32_t now = inner_.TickCount();
  if (Watching()) Notice(now - start_);  // unsigned: right across the wrap-around
  return now;
}

void LongWaitClock::Sleep(std::uint32_t milliseconds) {
  if (!Watching()) {
    inner_.Sleep(milliseconds);
    return;
  }
  const std::uint32_t elapsed = inner_.TickCount() - start_;
  const std::uint32_t untilLong = elapsed < longMs_ ? longMs_ - elapsed : 0;
  const std::uint32_t first = std::min(milliseconds, untilLong);
  inner_.Sleep(first);
  Notice(elapsed + first);
  if (milliseconds > first) inner_.Sleep(milliseconds - first);
}

// The call may end the watch (the caller unwatches from it): it is taken out first.
void LongWaitClock::Notice(std::uint32_t elapsed) {
  if (elapsed < longMs_ || !onLong_) return;
  const auto onLong = std::exchange(onLong_, nullptr);
  onLong();
}

}  // namespace tolva::platform
