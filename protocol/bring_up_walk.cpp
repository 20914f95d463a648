/*
 * Runs the board through bring-up steps with a TestBench, as a user works the test pages, and
 * judges the readings typed for them. A caller starts each test with its first step, applies every
 * step in walk order, reads X1 where the step asks, stops the test and calls Finish once at the
 * end. applied_ holds the last setting, so each Apply sends only what changed.
 */
#include "protocol/bring_up_walk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolva::protocol {

// bench_ is given view_, which is declared before it and is therefore already constructed.
BringUpWalk::BringUpWalk(CommandSet& commands) : commands_(commands), bench_(commands, view_) {}

BringUpWalk::~BringUpWalk() = default;

void BringUpWalk::StartTest(const BringUpStep& first) {
  SpinValues values;
  // All four supply spins take the first step's voltage, so that row's Apply sends no voltage
  // change.
  values.vcc1 = values.vcc3 = first.setting.volts;
  values.vpp2 = values.vpp4 = first.setting.volts;
  view_.running = true;
  bench_.ActionRunExecute(static_cast<int>(first.page), values);
  applied_ = first.setting;
  // After the run, the switch is taken as off and no pin signal as chosen, so a first row that
  // wants the switch on or names any signal makes Apply act.
  applied_.switchOn = false;
  applied_.signal = -1;
  applied_.high = bench_.FPinState;
}

void BringUpWalk::Apply(const BringUpStep& step) {
  const StepSetting& want = step.setting;
  switch (step.page) {
    case TestPage::kVcc:
    case TestPage::kXVcc:
      if (want.volts != applied_.volts) bench_.VccEditChange(want.volts);
      if (step.page == TestPage::kXVcc && want.switchOn != applied_.switchOn) {
        bench_.XVccButtonClick(want.switchOn, want.volts);
      }
      break;
    case TestPage::kVpp:
    case TestPage::kXVpp:
      if (want.volts != applied_.volts) bench_.VppEditChange(want.volts);
      if (step.page == TestPage::kXVpp && want.switchOn != applied_.switchOn) {
        bench_.XVppButtonClick(want.switchOn);
        commands_.Flush();  // the user measures right away, not a second later
      }
      break;
    case TestPage::kPins:
      if (want.signal != applied_.signal) bench_.PinNameComboBoxChange(want.signal);
      // Compared against the bench's own pin state rather than against applied_.
      if (want.high != bench_.FPinState) bench_.PinStateButtonClick(want.high ? 1 : 0);
      break;
    // Nothing to set here: the user applies the level, and ReadX1 reports what the board reads.
    case TestPage::kX1:
      break;
  }
  applied_ = want;
}

bool BringUpWalk::ReadX1() {
  // One poll of the bench timer, so the view holds a fresh X1 level before it is compared.
  bench_.Timer2Timer();
  return view_.LastX1Level() == kX1High;
}

void BringUpWalk::StopTest() {
  // Returns early when no test runs, so Finish may follow a StopTest without stopping twice.
  if (!view_.running) return;
  bench_.ActionStopExecute();
  view_.running = false;
}

WalkEnd BringUpWalk::Finish(WalkEnd end) {
  StopTest();
  commands_.Idle();  // the wiring check's signals, which no test bench ran
  // A link fault outranks the caller's reason: a walk that ended with kStopped on a board that no
  // longer answers is reported as kLinkLost.
  return commands_.LinkFault() ? WalkEnd::kLinkLost : end;
}

bool BringUpWalk::TestRunning() const {
  return view_.running;
}

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool ParseReading(std::string_view typed, double& value) {
  std::string_view view = Trimmed(typed);
  for (const std::string_view unit : {"V", "v", "В", "в"}) {
    // Strips one trailing unit, and only when something precedes it: "4.98 V" becomes "4.98",
    // while a lone "V" stays and fails the digit check below.
    if (view.size() > unit.size() && view.substr(view.size() - unit.size()) == unit) {
      view = Trimmed(view.substr(0, view.size() - unit.size()));
      break;
    }
  }
  std::string text(view);
  // More than one separator of either kind fails: "1,234.5" and "4.9.8" are rejected.
  if (std::count(text.begin(), text.end(), ',') + std::count(text.begin(), text.end(), '.') > 1) {
    return false;
  }
  std::replace(text.begin(), text.end(), ',', '.');
  // from_chars accepts a leading minus but not a plus, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  if (text.empty() || text.find_first_not_of("-0123456789.") != std::string::npos) return false;
  double parsed = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be consumed, so "4-5" stops at the minus and fails; value stays unchanged
  // on any failure.
  if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

// record.step must point at a row; the reading is kept even when the step fails.
void JudgeStep(StepRecord& record, double value) {
  record.measured = value;
  record.outcome = WithinTolerance(*record.step, value) ? StepOutcome::kPass : StepOutcome::kFail;
}

}  // namespace tolva::protocol
