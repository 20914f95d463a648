// The wiring check's walk: when a point is judged from the probe's looks,
// and how its points count in the report.

#include "protocol/wiring_walk.h"

#include <gtest/gtest.h>

namespace tolva::testing {
namespace {

using protocol::ProbeFinding;
using Kind = ProbeFinding::Kind;

const ProbeFinding kMosi{Kind::kSignal, 1};
const ProbeFinding kMiso{Kind::kSignal, 2};
const ProbeFinding kSck{Kind::kSignal, 3};
const ProbeFinding kNothing{Kind::kHigh};
const ProbeFinding kUnsteady{Kind::kUnsteady};
const ProbeFinding kLow{Kind::kLow};

TEST(WiringPointWatch, JudgesOnceTheWireRestsOnTheNewPoint) {
  const struct {
    const char* what;
    std::optional<ProbeFinding> before;
    std::vector<ProbeFinding> looks;
    int judgedAt;  // the look (from 0) after which the point is judged; -1 never
    ProbeFinding judged;
  } cases[] = {
      {"the first point", std::nullopt, {kMosi, kMosi}, 1, kMosi},
      {"still on the point before", kMosi, {kMosi, kMosi, kMosi, kMosi}, -1, {}},
      {"moved straight to another signal", kMosi, {kMosi, kMiso, kMiso}, 2, kMiso},
      {"lifted, then the same finding again", kLow, {kLow, kNothing, kLow, kLow}, 3, kLow},
      {"moved through a bad contact", kMosi, {kUnsteady, kMosi, kMosi}, 2, kMosi},
      {"slid over a neighbour on the way", kMosi, {kNothing, kSck, kMiso, kMiso}, 3, kMiso},
      {"nothing under the wire is never judged by itself",
       kMosi,
       std::vector<ProbeFinding>(40, kNothing),
       -1,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    protocol::WiringPointWatch watch(c.before);
    int judgedAt = -1;
    std::optional<ProbeFinding> judged;
    for (std::size_t i = 0; i < c.looks.size() && !judged; ++i) {
      judged = watch.Look(c.looks[i]);
      if (judged) judgedAt = static_cast<int>(i);
    }
    EXPECT_EQ(judgedAt, c.judgedAt);
    if (judged) {
      EXPECT_EQ(*judged, c.judged);
    }
    // Enter judges on the last look.
    const std::size_t last = judged ? static_cast<std::size_t>(judgedAt) : c.looks.size() - 1;
    EXPECT_EQ(watch.Last(), c.looks[last]);
  }
}

// A wrong contact fails the board as a step out of tolerance does, and a
// point not reached leaves it incomplete.
TEST(WiringRecords, CountInTheVerdict) {
  protocol::BringUpReport report;
  report.wiring = protocol::WiringRecords();
  ASSERT_EQ(report.wiring.size(), 32u);
  EXPECT_STREQ(protocol::Verdict(protocol::Summarize(report)), "incomplete");
  for (auto& record : report.wiring) {
    protocol::JudgeWiring(record, {Kind::kSignal, record.point.signal});
  }
  EXPECT_STREQ(protocol::Verdict(protocol::Summarize(report)), "pass");
  protocol::JudgeWiring(report.wiring[2], kSck);
  EXPECT_EQ(report.wiring[2].outcome, protocol::StepOutcome::kFail);
  EXPECT_STREQ(protocol::Verdict(protocol::Summarize(report)), "fail");
}

}  // namespace
}  // namespace tolva::testing
