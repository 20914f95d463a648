/*
 * Drives LoopTimers by handing RunDue chosen time points instead of waiting. A periodic timer
 * first falls due one period after it starts, and a tick may stop timers while RunDue is running.
 */
#include "host/loop_timers.h"

#include <gtest/gtest.h>

namespace tolva::host {
namespace {

using namespace std::chrono_literals;

TEST(LoopTimers, RunsTicksWhenTheyAreDueAndKeepsTheirPace) {
  LoopTimers timers;
  int ticks = 0;
  const auto start = LoopTimers::Clock::now();
  const auto id = timers.StartPeriodic(10, [&] { ++ticks; });
  timers.RunDue(start);
  EXPECT_EQ(ticks, 0) << "the first tick comes a period after the start";
  const auto due = timers.NextDue();
  timers.RunDue(due);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timers.NextDue(), due + 10ms) << "a tick on time keeps the pace";
  // At due+35ms the timer ticks once and its next due time becomes the run time plus the period,
  // 35 + 10 = 45ms.
  timers.RunDue(due + 35ms);
  EXPECT_EQ(ticks, 2) << "a late timer ticks once, not once per missed period";
  EXPECT_EQ(timers.NextDue(), due + 45ms);
  timers.Stop(id);
  EXPECT_EQ(timers.NextDue(), LoopTimers::Clock::time_point::max());
}

TEST(LoopTimers, ATickMayStopItsOwnOrAnotherTimer) {
  LoopTimers timers;
  int first = 0;
  int second = 0;
  link::TimerService::TimerId secondId = 0;
  const auto firstId = timers.StartPeriodic(5, [&] {
    ++first;
    timers.Stop(secondId);
  });
  secondId = timers.StartPeriodic(5, [&] { ++second; });
  // One second on, both timers are due; the expected counts need the first-started timer to run
  // first and stop the second before it ticks.
  timers.RunDue(LoopTimers::Clock::now() + 1s);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  timers.Stop(firstId);
}

}  // namespace
}  // namespace tolva::host
