// A step's voltage from the meter: the user only moves the probe. The
// reading is shown as it changes, at most once a second; the step is
// judged once it settled (see meter_settle.h). Enter takes the reading that
// settled, a typed value is taken as typed, s skips and q stops.

#include "cli/check_walk.h"
#include "cli/meter_command.h"
#include "protocol/meter_settle.h"

namespace tolva::cli {

namespace {

constexpr auto kShowEvery = std::chrono::seconds(1);
// How often the meter's readings are looked at while the user may type.
constexpr auto kLookEvery = std::chrono::milliseconds(100);

}  // namespace

CheckWalk::Reply CheckWalk::AskMeter(const protocol::BringUpStep& step, double& value,
                                     bool& fromMeter) {
  using Kind = protocol::SettleState::Kind;
  std::fprintf(talk_,
               "reading the meter: hold the probe on the point; Enter takes the settled "
               "reading, or type a value, s skip, q stop\n");
  std::fflush(talk_);
  // Readings from before the step was shown say nothing of it: the board
  // was set otherwise, and the probe may have rested elsewhere all along.
  const auto shownAt = host::LoopTimers::Clock::now();
  meter_->Take();
  protocol::ReadingSettle settle(step);
  std::optional<double> settled;
  std::string told;  // the last mode message, said once
  auto shown = host::LoopTimers::Clock::time_point{};
  for (;;) {
    if (const std::string failure = meter_->Failure(); !failure.empty()) {
      std::fprintf(talk_, "meter: %s\n", failure.c_str());
      return Reply::kMeterLost;
    }
    for (const auto& reading : meter_->Take()) {
      if (reading.at < shownAt) continue;
      const protocol::SettleState state = settle.Add(reading);
      if (state.kind == Kind::kJudged) {
        value = state.value;
        fromMeter = true;
        return Reply::kValue;
      }
      settled = state.kind == Kind::kWaiting ? std::optional(state.value) : std::nullopt;
      if (state.kind == Kind::kWrongMode && state.words != told) {
        std::fprintf(talk_, "  %s\n", state.words.c_str());
        told = state.words;
      }
      const auto now = host::LoopTimers::Clock::now();
      if (now - shown >= kShowEvery) {
        std::fprintf(talk_, "  meter: %s%s\n", ReadingText(reading).c_str(),
                     state.kind == Kind::kWaiting ? " (settled outside the tolerance)" : "");
        shown = now;
      }
    }
    std::fflush(talk_);
    const auto answer = input_.NextBefore(timers_, host::LoopTimers::Clock::now() + kLookEvery);
    if (!answer) continue;
    std::string text;
    if (const auto reply = Heard(*answer, text)) return *reply;
    if (text.empty() && settled) {
      value = *settled;
      fromMeter = true;
      return Reply::kValue;
    }
    if (!text.empty() && !answer->tooLong && protocol::ParseReading(text, value))
      return Reply::kValue;
    std::fprintf(talk_, text.empty() ? "  no settled reading yet: hold the probe still, or type "
                                       "the value\n"
                                     : "  not a reading: type a value such as 4.98 or 4,98, or "
                                       "s or q\n");
  }
}

}  // namespace tolva::cli
