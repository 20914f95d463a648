/*
 * Decides when a holding command stops, and sleeps between runs of the loop timers until then. The
 * end is a deadline from --seconds or, without one, the end of standard input; an interrupt or a
 * pipe reader gone ends it in either case.
 */
#include "cli/holding.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "cli/input_end.h"
#include "cli/interrupts.h"

namespace tolva::cli {

namespace {

// The input is looked at every 20 ms at the least, so its end is not missed for long.
constexpr auto kInputCheck = std::chrono::milliseconds(20);

}  // namespace

HoldingEnd::HoldingEnd(std::optional<double> seconds)
    : end_(seconds ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(*seconds))
                   : Clock::time_point::max()),
      untilInputEnds_(!seconds) {
  if (untilInputEnds_) WatchInput();
}

bool HoldingEnd::Reached() const {
  return Clock::now() >= end_ || (untilInputEnds_ && InputEnded()) ||
         Interrupts::ExitStatusWhileHolding() != 0;
}

bool HoldingEnd::RunTimersUntil(host::LoopTimers& timers, Clock::time_point until,
                                const std::function<bool()>& lost) const {
  for (;;) {
    timers.RunDue();
    if (Reached() || (lost && lost())) return false;
    const auto now = Clock::now();
    if (now >= until) return true;
    // Wakes at the earliest of `until`, the deadline, the next due timer and 20 ms ahead; e.g.
    // with a timer due in 150 ms and `until` 1 s away, it sleeps 20 ms, checks the end again and
    // repeats.
    std::this_thread::sleep_until(std::min({until, end_, timers.NextDue(), now + kInputCheck}));
  }
}

}  // namespace tolva::cli
