#include "protocol/test_bench.h"

#include "protocol/fixed_point.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

namespace {

constexpr int kLowTag = 0;
constexpr int kHighTag = 1;
constexpr int kPulseTag = 2;

}  // namespace

std::string FormatVolts(double volts, char decimalSeparator) {
  std::string result = FixedPoint(volts, 2);
  for (char& c : result) {
    if (c == '.') c = decimalSeparator;
  }
  return result;
}

double VccFeedbackVolts(double volts) {
  return volts * 47 / 115;
}
double VppFeedbackVolts(double volts) {
  return volts * 10 / 66;
}

// The window is enabled again whatever happens while sending.
template <typename Send>
void TestBench::SendDisabled(Send send) {
  struct EnableAgain {
    TestBenchView& view;
    ~EnableAgain() { view.SetWindowEnabled(true); }
  };
  view_.SetWindowEnabled(false);
  const EnableAgain enableAgain{view_};
  send();
}

void TestBench::VccEditChange(double V) {
  const char separator = view_.DecimalSeparator();
  view_.ShowVccFeedback(FormatVolts(VccFeedbackVolts(V), separator));
  const double shown = FXVcc ? V : 0;
  view_.ShowXVccFeedback(FormatVolts(shown, separator) + "/" +
                         FormatVolts(FXVcc ? VccFeedbackVolts(V) : 0, separator));
  if (view_.TestRunning()) SendDisabled([&] { commands_.SetVcc(V); });
  CheckLink();
}

void TestBench::VppEditChange(double V) {
  view_.ShowVppFeedback(FormatVolts(VppFeedbackVolts(V), view_.DecimalSeparator()));
  if (view_.TestRunning()) SendDisabled([&] { commands_.SetVpp(V); });
  CheckLink();
}

void TestBench::XVccButtonClick(bool on, double vcc3) {
  FXVcc = on;
  commands_.SetPinMode(kXVccPin, on ? kModeXVccOn : kModeLow);
  VccEditChange(vcc3);  // refreshes both displays and, in a test, sends the switch with Vcc
}

// No flush: the switch leaves with the link's periodic flush or the next command.
void TestBench::XVppButtonClick(bool on) {
  commands_.SetPinMode(kXVppPin, on ? kModeXVppOn : kModeLow);
  CheckLink();  // the link's periodic flush may have found it gone
}

void TestBench::PinNameComboBoxChange(int index) {
  if (index >= 0 && index < static_cast<int>(kTestSignals.size())) {
    FPinNum = kTestSignals[static_cast<std::size_t>(index)].pin;
  }
  view_.SetPinButtonsEnabled(index >= 0);
  ApplyPinMode();
}

void TestBench::PinStateButtonClick(int tag) {
  switch (tag) {
    case kLowTag:
    case kHighTag:
      view_.SetPulseTimer(false);
      FPinState = tag == kHighTag;
      ApplyPinMode();
      break;
    case kPulseTag:
      view_.SetPulseTimer(true);  // the first tick sends the inverted level
      break;
    default:
      break;
  }
}

void TestBench::Timer1Timer() {
  FPinState = !FPinState;
  ApplyPinMode();
}

// The 0 a dead link returns is not a measurement: no level is shown then.
void TestBench::Timer2Timer() {
  const bool high = commands_.ReadPinLevel(kX1Pin);
  if (CheckLink()) return;
  view_.ShowX1Level(high ? kX1High : kX1Low);
}

void TestBench::ApplyPinMode() {
  SendDisabled([&] {
    commands_.SetPinMode(static_cast<std::uint8_t>(FPinNum), FPinState ? kModeHigh : kModeLow);
    commands_.Flush();
  });
  CheckLink();
}

bool TestBench::CheckLink() {
  if (!view_.TestRunning() || !commands_.LinkFault()) return false;
  view_.SetPulseTimer(false);
  view_.SetPollTimer(false);
  view_.LinkLost();
  return true;
}

void TestBench::ActionRunExecute(int page, const SpinValues& values) {
  commands_.ResetPins();
  switch (static_cast<TestPage>(page)) {
    case TestPage::kVcc:
      VccEditChange(values.vcc1);
      break;
    case TestPage::kVpp:
      VppEditChange(values.vpp2);
      break;
    case TestPage::kXVcc:
      VccEditChange(values.vcc3);
      break;
    case TestPage::kXVpp:
      VppEditChange(values.vpp4);
      break;
    case TestPage::kPins:
      commands_.SetVcc(kPulseSupplyVolts);
      break;
    case TestPage::kX1:
      commands_.SetVcc(kPulseSupplyVolts);
      view_.SetPollTimer(true);
      break;
    default:
      break;  // no page: only the reset is queued
  }
  CheckLink();
}

void TestBench::ActionStopExecute() {
  view_.SetPulseTimer(false);
  view_.SetPollTimer(false);
  commands_.ResetPins();
  commands_.Flush();
  CheckLink();  // a board that did not take the idle command is lost
}

}  // namespace tolva::protocol
