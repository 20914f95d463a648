// Input X1 as a probe: the patterns give every finding its own sequence, and
// sweeps against the virtual board name what its wire touches, through each
// kind of wiring fault, never driving a pair found wired together apart.

#include "protocol/x1_probe.h"

#include <gtest/gtest.h>

#include <map>

#include "protocol/english_texts.h"
#include "protocol/report_texts.h"
#include "protocol/test_signals.h"
#include "protocol/wiring_check.h"
#include "support/board_power_on.h"
#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

using protocol::ProbeFinding;
using Kind = ProbeFinding::Kind;

std::vector<ProbeFinding> EveryFinding() {
  std::vector<ProbeFinding> all{{Kind::kLow}, {Kind::kHigh}};
  for (int s = 0; s < 13; ++s) {
    all.push_back({Kind::kSignal, s});
    for (int t = s + 1; t < 13; ++t) all.push_back({Kind::kPair, s, t});
  }
  return all;
}

TEST(ProbePatterns, EveryFindingHasSequencesOfItsOwn) {
  std::map<protocol::ProbeReadings, ProbeFinding> owners;
  for (const ProbeFinding& f : EveryFinding()) {
    for (const bool fightHigh : {false, true}) {
      const auto readings = protocol::ReadingsAt(f, fightHigh);
      EXPECT_EQ(protocol::DecodeSweep(readings), f) << readings;
      const auto [owner, added] = owners.emplace(readings, f);
      EXPECT_TRUE(added || owner->second == f) << "two findings share " << readings;
    }
  }
  EXPECT_EQ(owners.size(), 2u + 13u + 2u * 78u);
  // A sequence no wiring of one or two signals gives.
  std::size_t unknown = 0;
  for (unsigned r = 0; r < (1u << protocol::kProbeSteps); ++r) {
    if (owners.count(static_cast<protocol::ProbeReadings>(r)) != 0) continue;
    ++unknown;
    EXPECT_EQ(protocol::DecodeSweep(static_cast<protocol::ProbeReadings>(r)).kind, Kind::kUnknown);
  }
  EXPECT_GT(unknown, 0u);
}

TEST(ProbePatterns, APairKnownToBeTogetherIsNeverDrivenApart) {
  for (std::size_t step = 0; step < protocol::kProbeSteps; ++step) {
    const auto levels = protocol::StepLevels(step, {{2, 3}});
    EXPECT_EQ((levels >> 2) & 1u, (levels >> 3) & 1u) << step;
    // The other signals keep their pattern.
    EXPECT_EQ((levels >> 5) & 1u, protocol::PatternLevel(5, step) ? 1u : 0u);
  }
  // Any two signals are driven apart at some steps (or a pair could not be
  // told from a signal), and at no more than 8 of the 12, which bounds how
  // long two bridged outputs fight before the pair is found.
  for (int a = 0; a < 13; ++a) {
    for (int b = a + 1; b < 13; ++b) {
      EXPECT_GT(protocol::StepsApart(a, b), 0u);
      EXPECT_LE(protocol::StepsApart(a, b), 8u) << a << " " << b;
    }
  }
}

struct ProbeBench : VirtualLinkBench {
  explicit ProbeBench(const std::string& profileText) : VirtualLinkBench(Profile(profileText)) {
    Open();
  }
  static sim::BoardProfile Profile(const std::string& text) {
    auto parsed = sim::ParseBoardProfile(text);
    EXPECT_TRUE(parsed.profile) << parsed.error;
    return parsed.profile.value_or(sim::BoardProfile{});
  }
  link::LinkFacade facade{link, discovery};
  BoardPowerOn on{facade};
  protocol::X1Probe probe{on.commands};
};

TEST(X1Probe, NamesWhatTheWireTouchesThroughEachWiringFault) {
  const struct {
    const char* profile;
    ProbeFinding finding;
  } cases[] = {
      {"x1_wire = X2:6", {Kind::kSignal, 2}},    // MISO on connector X2
      {"x1_wire = CPU:22", {Kind::kSignal, 3}},  // SCK at the processor
      {"x1_wire = X1:9", {Kind::kSignal, 7}},    // D2/X2 on connector X1
      {"x1_wire = gnd", {Kind::kLow}},
      {"x1_wire = X2:10", {Kind::kLow}},  // the ground contact
      {"x1_wire = none", {Kind::kHigh}},
      {"x1_wire = X2:9", {Kind::kHigh}},  // input X1 itself
      {"x1_wire = X2:6\nwiring_open = X2:6", {Kind::kHigh}},
      {"x1_wire = X2:6\nwiring_swapped = X2:6 X2:7", {Kind::kSignal, 3}},
      {"x1_wire = X2:6\nwiring_bridged = MISO SCK", {Kind::kPair, 2, 3}},
      {"x1_wire = CPU:22\nwiring_bridged = MISO SCK\nx1_fight = high", {Kind::kPair, 2, 3}},
      {"x1_wire = X2:16\nwiring_stuck_low = D3", {Kind::kLow}},
      {"x1_wire = X2:13\nwiring_stuck_high = D4", {Kind::kHigh}},
      {"x1_wire = X2:2\nwiring_stuck_high = D4", {Kind::kSignal, 0}},  // another signal's fault
  };
  for (const auto& c : cases) {
    ProbeBench bench(c.profile);
    EXPECT_EQ(bench.probe.Look(), c.finding) << c.profile;
    // Every signal is left low after the sweeps.
    for (const auto& signal : protocol::kTestSignals) {
      EXPECT_EQ(bench.board.PinMode(signal.pin), protocol::kModeLow) << c.profile;
    }
  }
}

// One sweep is one transfer out per read of X1 and one to leave the signals
// low: the first sends all thirteen modes, later steps only the changes.
TEST(X1Probe, OneSweepOnTheWire) {
  ProbeBench bench("x1_wire = X2:6");
  ASSERT_TRUE(bench.probe.Sweep());
  std::vector<sim::LoggedTransfer> out;
  for (const auto& t : bench.Log()) {
    if (t.toBoard) out.push_back(t);
  }
  ASSERT_EQ(out.size(), protocol::kProbeSteps + 1);
  EXPECT_EQ(out[0].bytes.size(), 13u * 3u + 2u);
  for (std::size_t step = 0; step < protocol::kProbeSteps; ++step) {
    const auto& bytes = out[step].bytes;
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0x49);
    EXPECT_EQ(bytes.back(), 39);
    EXPECT_EQ(bytes.size() % 3, 2u) << "only pin modes before the read";
  }
  EXPECT_EQ(out.back().bytes.size() % 3, 0u);
  EXPECT_EQ(out.back().bytes[0], 0x43);
}

// The modes of the signals at each read of X1, from what the board received.
std::vector<std::array<std::uint8_t, 40>> ModesAtReads(
    const std::vector<sim::LoggedTransfer>& log) {
  std::vector<std::array<std::uint8_t, 40>> reads;
  std::array<std::uint8_t, 40> modes{};
  for (const auto& t : log) {
    if (!t.toBoard) continue;
    for (std::size_t i = 0; i < t.bytes.size();) {
      if (t.bytes[i] == 0x43 && i + 2 < t.bytes.size()) {
        modes[t.bytes[i + 1] % 40] = t.bytes[i + 2];
        i += 3;
      } else if (t.bytes[i] == 0x49) {
        reads.push_back(modes);
        i += 2;
      } else {
        ++i;
      }
    }
  }
  return reads;
}

TEST(X1Probe, APairFoundIsNotDrivenApartAgain) {
  ProbeBench bench("x1_wire = X2:6\nwiring_bridged = MISO SCK");
  ASSERT_EQ(bench.probe.Look(), (ProbeFinding{Kind::kPair, 2, 3}));
  bench.board.ClearLog();
  ASSERT_EQ(bench.probe.Look(), (ProbeFinding{Kind::kPair, 2, 3}));
  const auto reads = ModesAtReads(bench.Log());
  ASSERT_EQ(reads.size(), 2 * protocol::kProbeSteps);
  for (const auto& modes : reads) EXPECT_EQ(modes[16], modes[17]);  // MISO, SCK
}

// A finding is shown only when two sweeps read alike: a flipped read or a
// wire that moves mid-sweep costs a sweep, never a wrong finding.
TEST(X1Probe, NoiseAndAMovingWireNeverShowAWrongFinding) {
  const struct {
    const char* profile;
    ProbeFinding finding;
  } cases[] = {
      {"x1_wire = X2:6\nx1_flip = 3", {Kind::kSignal, 2}},
      {"x1_wire = X2:6\nx1_flip = 15", {Kind::kSignal, 2}},
      {"x1_wire = X2:6, X2:7 @ 5", {Kind::kSignal, 3}},
      {"x1_wire = X2:6, X2:7 @ 12, X2:6 @ 24, X2:7 @ 36, X2:6 @ 48, X2:7 @ 60", {Kind::kUnsteady}},
  };
  for (const auto& c : cases) {
    ProbeBench bench(c.profile);
    EXPECT_EQ(bench.probe.Look(), c.finding) << c.profile;
  }
}

// The wiring check over every contact of every signal, on boards with each
// kind of wiring fault: exactly the faulty points fail, with words that say
// what was found there.
TEST(WiringCheck, TheFaultyPointsFailWithTheirWords) {
  protocol::UseTranslator(&protocol::EnglishTexts());
  const struct {
    const char* profile;
    std::map<std::string, std::string> failing;  // point: words of its judgement
  } cases[] = {
      {"", {}},
      {"wiring_swapped = X2:6 X2:7",
       {{"X2:6", "found SCK, expected MISO — swapped with X2 pin 7?"},
        {"X2:7", "found MISO, expected SCK — swapped with X2 pin 6?"}}},
      {"wiring_bridged = D0 D1",
       {{"X2:17", "signals D0 and D1 are connected"},
        {"X2:18", "signals D0 and D1 are connected"},
        {"CPU:4", "signals D0 and D1 are connected"},
        {"CPU:5", "signals D0 and D1 are connected"}}},
      {"wiring_open = X2:12", {{"X2:12", "D7 does not arrive"}}},
      {"wiring_stuck_low = D3", {{"X2:16", "low all the time"}, {"CPU:24", "low all the time"}}},
      {"wiring_stuck_high = D4",
       {{"X2:13", "D4 does not arrive"}, {"CPU:25", "D4 does not arrive"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    ProbeBench bench(std::string("x1_wire = none\n") + c.profile);
    std::map<std::string, std::string> failing;
    const auto points = protocol::WiringPoints();
    ASSERT_EQ(points.size(), 13u + 6u + 13u);  // X2, the six on X1, the processor
    for (const auto& point : points) {
      bench.board.MoveWire(point.Id());
      const auto found = bench.probe.Look();
      ASSERT_TRUE(found);
      const auto judged = protocol::JudgeWiringPoint(point, *found);
      if (!judged.pass) failing[point.Id()] = judged.words;
    }
    ASSERT_EQ(failing.size(), c.failing.size());
    for (const auto& [point, words] : c.failing) {
      ASSERT_EQ(failing.count(point), 1u) << point;
      EXPECT_NE(failing[point].find(words), std::string::npos) << failing[point];
    }
  }
  protocol::UseTranslator(nullptr);
}

TEST(X1Probe, ALostBoardEndsTheLook) {
  ProbeBench bench("x1_wire = X2:6");
  bench.board.StopAnswering();
  EXPECT_EQ(bench.probe.Look(), std::nullopt);
}

}  // namespace
}  // namespace tolva::testing
