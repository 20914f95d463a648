// When a meter's readings are taken for a step: readings over time, and
// the state and time at which the step is judged.

#include "protocol/meter_settle.h"

#include <gtest/gtest.h>

#include "protocol/english_texts.h"

namespace tolva::testing {
namespace {

using platform::MeterQuantity;
using platform::MeterReading;
using Kind = protocol::SettleState::Kind;

// Vcc 5.00 V at TP1: 5.00 V ± 0.17 V; the band is 0.01 + 0.0425 V.
const protocol::BringUpStep& VccStep() {
  // The first bring-up step, the 5.00 V Vcc check the cases below are built around.
  return protocol::BringUpSteps().front();
}

// One reading: milliseconds after the series start, and the volts read.
struct Timed {
  int ms;
  double volts;
};

// The readings in turn; the state after the last, and when the step was judged.
struct Outcome {
  Kind kind;
  int judgedAtMs;  // -1: not judged
  double value;
};

// Feeds DC voltage readings in order and stops at the first one that is judged, recording its
// time. digits goes into each reading's digits field.
Outcome Settle(const std::vector<Timed>& readings, int digits = 2) {
  protocol::ReadingSettle settle(VccStep());
  // An arbitrary start one hour past the clock's epoch, so no reading carries the zero time point.
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  protocol::SettleState state;
  for (const auto& r : readings) {
    MeterReading reading;
    reading.value = r.volts;
    reading.quantity = MeterQuantity::kVoltage;
    reading.dc = true;
    reading.digits = digits;
    reading.at = start + std::chrono::milliseconds(r.ms);
    state = settle.Add(reading);
    if (state.kind == Kind::kJudged) return {Kind::kJudged, r.ms, state.value};
  }
  // Not judged: the kind and value after the last reading, with -1 as the time.
  return {state.kind, -1, state.value};
}

// Readings every 250 ms from `fromMs` to `toMs` of `volts`, plus a step per reading.
std::vector<Timed> Series(int fromMs, int toMs, double volts, double step = 0) {
  std::vector<Timed> series;
  // Both ends are included. For example, 0 to 2000 gives nine readings, with step added after each
  // one is recorded.
  for (int ms = fromMs; ms <= toMs; ms += 250) {
    series.push_back({ms, volts});
    volts += step;
  }
  return series;
}

std::vector<Timed> Joined(std::vector<Timed> a, const std::vector<Timed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ReadingSettle, JudgesOnlyWhatHasSettled) {
  // The cases depend on 5.0 V and the 0.17 V tolerance, so they stop here if the step changes.
  ASSERT_DOUBLE_EQ(VccStep().expected, 5.0);
  ASSERT_DOUBLE_EQ(VccStep().tolerance, 0.17);
  const struct {
    const char* what;
    std::vector<Timed> readings;
    Outcome wanted;
  } cases[] = {
      {"steady in tolerance: judged after a second",
       Series(0, 2000, 4.98),
       {Kind::kJudged, 1000, 4.98}},
      {"the probe moving over points is never judged",
       {{0, 0.1}, {250, 2.04}, {500, 4.1}, {750, 0.0}, {1000, 5.0}, {1250, 2.0}, {1500, 5.1}},
       {Kind::kMoving, -1, 5.1}},
      {"a noisy meter beyond the band never settles",
       {{0, 4.95}, {250, 5.05}, {500, 4.95}, {750, 5.05}, {1000, 4.95}, {1250, 5.05}, {1500, 4.95}},
       {Kind::kMoving, -1, 4.95}},
      {"noise within the band settles",
       {{0, 5.00}, {250, 5.03}, {500, 4.99}, {750, 5.02}, {1000, 5.01}},
       {Kind::kJudged, 1000, 5.01}},
      {"a slow drift past the band restarts the second",
       Series(0, 2500, 4.90, 0.02),
       {Kind::kMoving, -1, 5.10}},
      {"settling after the probe arrives",
       Joined({{0, 0.2}, {250, 3.0}}, Series(500, 2000, 5.02)),
       {Kind::kJudged, 1500, 5.02}},
      {"steady outside: waits three seconds more, then judged",
       Series(0, 5000, 4.70),
       {Kind::kJudged, 4000, 4.70}},
      {"steady outside, then moved to the right point: judged in tolerance",
       Joined(Series(0, 2500, 2.04), Series(2750, 4500, 5.00)),
       {Kind::kJudged, 3750, 5.00}},
      {"the edges of the tolerance are in it", Series(0, 1000, 5.17), {Kind::kJudged, 1000, 5.17}},
      {"just past the edge waits", Series(0, 1500, 5.18), {Kind::kWaiting, -1, 5.18}},
  };
  for (const auto& c : cases) {
    const Outcome got = Settle(c.readings);
    EXPECT_EQ(got.kind, c.wanted.kind) << c.what;
    EXPECT_EQ(got.judgedAtMs, c.wanted.judgedAtMs) << c.what;
    EXPECT_NEAR(got.value, c.wanted.value, 1e-9) << c.what;
  }
}

// A reading the meter itself holds is judged at once, with no time stamp and no earlier readings.
TEST(ReadingSettle, TheMetersOwnHoldIsSettled) {
  protocol::ReadingSettle settle(VccStep());
  MeterReading held;
  held.value = 5.01;
  held.quantity = MeterQuantity::kVoltage;
  held.dc = true;
  held.hold = true;
  EXPECT_EQ(settle.Add(held).kind, Kind::kJudged);
}

TEST(ReadingSettle, AMeterInAnotherModeIsNeverRead) {
  // English texts are chosen so the words can be searched. The translator is reset at the end so
  // other tests are not affected.
  protocol::UseTranslator(&protocol::EnglishTexts());
  const struct {
    MeterQuantity quantity;
    bool ac;
    const char* words;
  } cases[] = {
      {MeterQuantity::kCurrent, false, "current"},
      {MeterQuantity::kResistance, false, "resistance"},
      {MeterQuantity::kVoltage, true, "AC voltage"},
  };
  for (const auto& c : cases) {
    protocol::ReadingSettle settle(VccStep());
    MeterReading reading;
    reading.value = 5.0;
    reading.quantity = c.quantity;
    reading.ac = c.ac;
    // hold is set, so only the mode stops the reading from being judged at once.
    reading.hold = true;
    const auto state = settle.Add(reading);
    EXPECT_EQ(state.kind, Kind::kWrongMode);
    // The words name the meter's mode and also call for DC.
    EXPECT_NE(state.words.find(c.words), std::string::npos) << state.words;
    EXPECT_NE(state.words.find("DC"), std::string::npos) << state.words;
  }
  protocol::UseTranslator(nullptr);
}

}  // namespace
}  // namespace tolva::testing
