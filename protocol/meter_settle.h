#pragma once

// When a reading from the meter is taken for a step: only once it has
// settled (the readings stayed within a small band for a second, or the
// meter holds its display), and a settled reading outside the tolerance
// only after it stayed so a few seconds more, since the probe may be on the
// wrong point. While the probe moves nothing is judged; a meter in another
// mode than DC volts is never read.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/bench_meter.h"
#include "protocol/bring_up_steps.h"

namespace tolva::protocol {

inline constexpr std::chrono::milliseconds kSettleTime{1000};
inline constexpr std::chrono::milliseconds kWrongValueWait{3000};

// Readings this close to each other are one steady value: the meter's
// resolution, and a quarter of the step's tolerance for its own noise.
double SettleBand(const BringUpStep& step, int digits);

struct SettleState {
  enum class Kind {
    kMoving,     // not settled: nothing to judge
    kWaiting,    // settled outside the tolerance: judged if it stays so
    kJudged,     // `value` is the reading the step is judged on
    kWrongMode,  // `words` says what to set the meter to
  };
  Kind kind = Kind::kMoving;
  double value = 0;   // the latest reading, or the judged one
  std::string words;  // for kWrongMode
};

class ReadingSettle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ReadingSettle(const BringUpStep& step) : step_(step) {}

  // Each reading as it comes.
  SettleState Add(const platform::MeterReading& reading);

 private:
  bool Steady(const platform::MeterReading& reading);

  const BringUpStep& step_;
  std::deque<platform::MeterReading> window_;  // the latest readings within the band
  std::optional<Clock::time_point> outsideSince_;
};

// What the meter must be set to, in words of the interface language; empty
// when it measures DC volts.
std::string WrongModeText(const platform::MeterReading& reading);

}  // namespace tolva::protocol
