// What the test bed's meter reads at the virtual board's points: on a
// healthy board, every voltage step of the guided check, set by the walk
// through the real link, reads within its tolerance; once idle, nothing is on.

#include "sim/board_voltages.h"

#include <gtest/gtest.h>

#include "protocol/bring_up_walk.h"
#include "support/board_power_on.h"
#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

struct WalkBench : VirtualLinkBench {
  WalkBench() { Open(); }
  link::LinkFacade facade{link, discovery};
  BoardPowerOn on{facade};
  protocol::BringUpWalk walk{on.commands};
};

TEST(PointVolts, AHealthyBoardReadsEveryStepWithinItsTolerance) {
  WalkBench bench;
  const protocol::BringUpStep* previous = nullptr;
  int read = 0;
  for (const auto& step : protocol::BringUpSteps()) {
    if (step.measure != protocol::Measure::kVolts) continue;
    if (previous == nullptr || previous->page != step.page) {
      bench.walk.StopTest();
      bench.walk.StartTest(step);
    }
    bench.walk.Apply(step);
    previous = &step;
    const double volts = sim::PointVolts(bench.board, step.point);
    EXPECT_TRUE(protocol::WithinTolerance(step, volts))
        << step.instruction << ": " << volts << " V, expected " << step.expected;
    ++read;
  }
  EXPECT_EQ(read, 48);
  bench.walk.StopTest();
  for (const char* point : {"TP1", "TP4", "TP7", "TP11", "TP12", "TP13", "X2:17"}) {
    EXPECT_EQ(sim::PointVolts(bench.board, point), 0.0) << point;
  }
}

}  // namespace
}  // namespace tolva::testing
