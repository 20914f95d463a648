/*
 * Turns the stream of meter readings for one bring-up step into a state the walk can act on. Add
 * first sets aside readings in another mode than DC volts and overloaded or non-finite ones,
 * clearing the window each time; Steady then keeps the latest readings whose spread fits
 * SettleBand and calls them settled once they span kSettleTime or the meter holds. A settled value
 * inside the tolerance is judged at once, one outside it only after it has stayed out for
 * kWrongValueWait, timed by the readings' own `at` stamps, so readings must arrive in time order.
 */
#include "protocol/meter_settle.h"

#include <algorithm>
#include <cmath>

#include "protocol/report_texts.h"

namespace tolva::protocol {

using platform::MeterQuantity;
using platform::MeterReading;

double SettleBand(const BringUpStep& step, int digits) {
  // A meter that does not say: a 3½-digit meter on its 20 V range.
  const double resolution = digits >= 0 && digits <= 9 ? std::pow(10.0, -digits) : 0.01;
  return resolution + 0.25 * step.tolerance;
}

std::string WrongModeText(const MeterReading& reading) {
  // Only DC volts yields the empty text; AC volts and every other quantity name what the meter
  // measures now.
  if (reading.quantity == MeterQuantity::kVoltage && !reading.ac) return {};
  const char* now = reading.quantity == MeterQuantity::kCurrent
                        ? QT_TRANSLATE_NOOP("ReportTexts", "ток")
                    : reading.quantity == MeterQuantity::kResistance
                        ? QT_TRANSLATE_NOOP("ReportTexts", "сопротивление")
                    : reading.quantity == MeterQuantity::kVoltage
                        ? QT_TRANSLATE_NOOP("ReportTexts", "переменное напряжение")
                        : QT_TRANSLATE_NOOP("ReportTexts", "другую величину");
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                  "Мультиметр измеряет %1: переключите его на постоянное "
                                  "напряжение (V DC)")),
             {Tr(now)});
}

// The window keeps the latest readings that lie within the band of each
// other; the value is steady once they span the settling time.
bool ReadingSettle::Steady(const MeterReading& reading) {
  // The band is worked out per reading, since the digit count comes with each reading.
  const double band = SettleBand(step_, reading.digits);
  window_.push_back(reading);
  const auto outOfBand = [&] {
    const auto [low, high] = std::minmax_element(
        window_.begin(), window_.end(),
        [](const MeterReading& a, const MeterReading& b) { return a.value < b.value; });
    return high->value - low->value > band;
  };
  while (window_.size() > 1 && outOfBand()) window_.pop_front();
  // A held display is steady at once; otherwise at least two readings must span a second of their
  // own timestamps.
  return reading.hold ||
         (window_.size() > 1 && window_.back().at - window_.front().at >= kSettleTime);
}

SettleState ReadingSettle::Add(const MeterReading& reading) {
  if (const std::string words = WrongModeText(reading); !words.empty()) {
    // Resetting both means a return to DC volts starts settling and the wrong-value wait from
    // scratch.
    window_.clear();
    outsideSince_.reset();
    return {SettleState::Kind::kWrongMode, reading.value, words};
  }
  if (reading.overload || !std::isfinite(reading.value)) {
    window_.clear();
    outsideSince_.reset();
    return {SettleState::Kind::kMoving, reading.value, {}};
  }
  if (!Steady(reading)) {
    // The wrong-value wait counts only unbroken settled time outside the tolerance: any unsettled
    // reading restarts it.
    outsideSince_.reset();
    return {SettleState::Kind::kMoving, reading.value, {}};
  }
  if (WithinTolerance(step_, reading.value)) return {SettleState::Kind::kJudged, reading.value, {}};
  // Example: first settled out-of-tolerance reading at 10.0 s; the first one still out at 13.0 s
  // or later is judged on its value.
  if (!outsideSince_) outsideSince_ = reading.at;
  if (reading.at - *outsideSince_ >= kWrongValueWait) {
    return {SettleState::Kind::kJudged, reading.value, {}};
  }
  return {SettleState::Kind::kWaiting, reading.value, {}};
}

}  // namespace tolva::protocol
