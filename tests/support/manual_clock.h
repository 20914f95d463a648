#pragma once

// A clock that moves only when asked: every reading moves it on by one
// millisecond (so a polling loop meets its time-out), and a pause moves it
// by the pause. No test waits for real time.

#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace tolva::testing {

class ManualClock final : public platform::Clock {
 public:
  explicit ManualClock(std::uint32_t start = 0) : now_(start) {}
  std::uint32_t TickCount() override { return now_++; }
  void Sleep(std::uint32_t milliseconds) override {
    if (onSleep) onSleep(milliseconds);
    now_ += milliseconds;
    slept_ += milliseconds;
  }
  std::uint32_t Now() const { return now_; }
  std::uint64_t Slept() const { return slept_; }

  // Called at the start of every pause, for a test that looks at the program meanwhile.
  std::function<void(std::uint32_t milliseconds)> onSleep;

 private:
  std::uint32_t now_;
  std::uint64_t slept_ = 0;
};

}  // namespace tolva::testing
