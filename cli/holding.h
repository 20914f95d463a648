#pragma once

// When a command that holds the board ends by itself: after its --seconds,
// or, without them, when standard input ends; sooner when it is interrupted
// (a signal, a closed output). Meanwhile the link's timers run.

#include <functional>
#include <optional>

#include "host/loop_timers.h"

namespace tolva::cli {

class HoldingEnd {
 public:
  using Clock = host::LoopTimers::Clock;

  // Without `seconds`, starts watching standard input.
  explicit HoldingEnd(std::optional<double> seconds);

  // The time is up, the input ended, or the run was interrupted.
  bool Reached() const;
  // Runs the link's timers until `until`; false as soon as the end is
  // reached or `lost` says the board is gone.
  bool RunTimersUntil(host::LoopTimers& timers, Clock::time_point until,
                      const std::function<bool()>& lost = {}) const;

 private:
  Clock::time_point end_;
  bool untilInputEnds_;
};

}  // namespace tolva::cli
