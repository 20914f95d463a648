#pragma once

// A clock that notices a long wait: the transports read the time and pause
// through it while they wait for the board, so once a watched exchange has
// taken a set time it calls its caller back, once, from inside the wait.
// The window uses it to show the busy cursor only when a send really waits.

#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace tolva::platform {

class LongWaitClock final : public Clock {
 public:
  LongWaitClock(Clock& inner, std::uint32_t longMs) : inner_(inner), longMs_(longMs) {}

  // Watches the time from now: `onLong` runs once the waits reach the set time.
  void Watch(std::function<void()> onLong);
  // Stops watching; nothing is called afterwards.
  void Unwatch();
  bool Watching() const { return static_cast<bool>(onLong_); }

  std::uint32_t TickCount() override;
  // A pause that crosses the set time is split there, so the call comes on time.
  void Sleep(std::uint32_t milliseconds) override;

 private:
  void Notice(std::uint32_t elapsed);

  Clock& inner_;
  std::uint32_t longMs_;
  std::function<void()> onLong_;
  std::uint32_t start_ = 0;
};

}  // namespace tolva::platform
