#include "protocol/bring_up_steps.h"

#include <cmath>

#include "protocol/fixed_point.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

namespace {

// The processor's outputs swing between ground and its own 5 V supply.
constexpr double kLogicHighVolts = 5.0;

struct Tolerance {
  double relative;
  double absolute;
  const char* reason;
};

constexpr Tolerance kSupply{0.03, 0.02,
                            "±3 % + 0.02 V: the regulator follows the processor's reference "
                            "(±2 %) through a divider of 1 % resistors; 0.02 V for the meter"};
constexpr Tolerance kFeedback{0.02, 0.02,
                              "±2 % + 0.02 V: the regulator holds its feedback at the "
                              "reference's value (±2 %); 0.02 V for rounding and the meter"};
constexpr Tolerance kSwitched{0.03, 0.2,
                              "±3 % + 0.2 V: the supply's own tolerance plus the drop across "
                              "the closed switch"};
constexpr Tolerance kOff{0, 0.3,
                         "up to 0.3 V: an open switch leaves only leakage, which a meter's "
                         "input shows as a few tenths of a volt"};
constexpr Tolerance kLow{0, 0.5, "up to 0.5 V: a logic output low under a meter's load"};
constexpr Tolerance kHigh{0, 0.7,
                          "±0.7 V: a logic output high stays within 0.7 V of its 5.0 V supply "
                          "under a meter's load"};
constexpr Tolerance kGateOff{0.03, 0.2,
                             "±3 % + 0.2 V: the gate rests at the supply through its pull-up"};
constexpr Tolerance kGateOn{0, 0.5, "up to 0.5 V: the driver pulls the gate to ground"};
constexpr Tolerance kExact{0, 0, "the board must read the level that is applied"};

// To the hundredth of a volt that the prompt and the report show: a step is
// judged against the very bounds the user reads.
double Shown(double volts) {
  return std::round(volts * 100) / 100;
}

std::string Volts(double v) {
  return FixedPoint(v, 2) + " V";
}

class Table {
 public:
  void Add(TestPage page, const StepSetting& setting, const std::string& point,
           const std::string& instruction, double expected, const Tolerance& tolerance,
           const std::string& suspects) {
    steps_.push_back({page, setting, Measure::kVolts, point, instruction, Shown(expected),
                      Shown(tolerance.relative * expected + tolerance.absolute), tolerance.reason,
                      suspects});
  }
  void AddX1(bool high, const std::string& instruction) {
    StepSetting setting{kPulseSupplyVolts, false, -1, high};
    steps_.push_back({TestPage::kX1, setting, Measure::kX1Level,
                      "X2:" + std::to_string(kX1InputContact), instruction, high ? 1.0 : 0.0,
                      kExact.absolute, kExact.reason,
                      "X2 pin " + std::to_string(kX1InputContact) + ", DD1"});
  }
  std::vector<BringUpStep> Take() { return std::move(steps_); }

 private:
  std::vector<BringUpStep> steps_;
};

void AddVcc(Table& t) {
  for (const double v : {5.0, 2.7}) {
    const StepSetting s{v};
    const std::string head = "Vcc " + Volts(v) + ": measure ";
    t.Add(TestPage::kVcc, s, "TP1", head + "TP1 (Vcc output)", v, kSupply, "R1, R2");
    t.Add(TestPage::kVcc, s, "TP4", head + "TP4 (feedback)", VccFeedbackVolts(v), kFeedback,
          "VT1, VD1, L1, R1, R2");
  }
}

void AddVpp(Table& t) {
  for (const double v : {5.0, 13.0}) {
    const StepSetting s{v};
    const std::string head = "Vpp " + Volts(v) + ": measure ";
    t.Add(TestPage::kVpp, s, "TP11", head + "TP11 (Vpp output)", v, kSupply, "R4, R5");
    t.Add(TestPage::kVpp, s, "TP10", head + "TP10 (feedback)", VppFeedbackVolts(v), kFeedback,
          "L2, VT2, VD2, R4, R5");
  }
}

constexpr double kXVccVolts = 5.0;
constexpr double kXVppVolts = 12.0;

void AddXVcc(Table& t) {
  const double v = kXVccVolts;
  const StepSetting on{v, true};
  const StepSetting off{v, false};
  const std::string onHead = "Vcc " + Volts(v) + ", XVcc switch on: measure ";
  const std::string offHead = "Vcc " + Volts(v) + ", XVcc switch off: measure ";
  t.Add(TestPage::kXVcc, on, "TP7", onHead + "TP7 (XVcc output)", v, kSwitched, "VT3, VT4");
  t.Add(TestPage::kXVcc, on, "TP8", onHead + "TP8 (ADC1 feedback)", VccFeedbackVolts(v), kFeedback,
        "R8, R9");
  t.Add(TestPage::kXVcc, on, "TP5", onHead + "TP5 (switch control)", kLogicHighVolts, kHigh,
        "DD1, VT4");
  t.Add(TestPage::kXVcc, on, "TP6", onHead + "TP6 (gate of VT3)", 0, kGateOn, "VT3, VT4");
  t.Add(TestPage::kXVcc, off, "TP7", offHead + "TP7 (XVcc output)", 0, kOff, "VT3, VT4");
  t.Add(TestPage::kXVcc, off, "TP8", offHead + "TP8 (ADC1 feedback)", 0, kOff, "VT3, R8, R9");
  t.Add(TestPage::kXVcc, off, "TP5", offHead + "TP5 (switch control)", 0, kLow, "DD1, VT4");
  t.Add(TestPage::kXVcc, off, "TP6", offHead + "TP6 (gate of VT3)", v, kGateOff, "VT3, VT4");
}

void AddXVpp(Table& t) {
  const double v = kXVppVolts;
  const StepSetting on{v, true};
  const StepSetting off{v, false};
  const std::string onHead = "Vpp " + Volts(v) + ", XVpp switch on: measure ";
  const std::string offHead = "Vpp " + Volts(v) + ", XVpp switch off: measure ";
  t.Add(TestPage::kXVpp, on, "TP12", onHead + "TP12 (XVpp output)", v, kSwitched, "VT5, VT6");
  t.Add(TestPage::kXVpp, on, "TP13", onHead + "TP13 (switch control)", kLogicHighVolts, kHigh,
        "DD1, VT6");
  t.Add(TestPage::kXVpp, on, "TP14", onHead + "TP14 (gate of VT5)", 0, kGateOn, "VT5, VT6");
  t.Add(TestPage::kXVpp, off, "TP12", offHead + "TP12 (XVpp output)", 0, kOff, "VT5, VT6");
  t.Add(TestPage::kXVpp, off, "TP13", offHead + "TP13 (switch control)", 0, kLow, "DD1, VT6");
  t.Add(TestPage::kXVpp, off, "TP14", offHead + "TP14 (gate of VT5)", v, kGateOff, "VT5, VT6");
}

void AddPins(Table& t) {
  for (std::size_t i = 0; i < kTestSignals.size(); ++i) {
    const auto& contacts = kSignalContacts[i];
    const std::string name(kTestSignals[i].name);
    const std::string x2 = std::to_string(contacts.x2);
    const std::string point = "X2:" + x2;
    const std::string suspects =
        "X2 pin " + x2 + ", DD1 pin " + std::to_string(contacts.processor) + ", the track between";
    const int signal = static_cast<int>(i);
    t.Add(TestPage::kPins, {kPulseSupplyVolts, false, signal, true}, point,
          name + " high: measure X2 pin " + x2, kLogicHighVolts, kHigh, suspects);
    t.Add(TestPage::kPins, {kPulseSupplyVolts, false, signal, false}, point,
          name + " low: measure X2 pin " + x2, 0, kLow, suspects);
  }
}

void AddX1(Table& t) {
  const std::string pin = "X1 (X2 pin " + std::to_string(kX1InputContact) + ")";
  t.AddX1(false, "connect " + pin + " to GND (X2 pin 10); the board should read low");
  t.AddX1(true, "apply about 5 V to " + pin + "; the board should read high");
}

std::vector<BringUpStep> BuildSteps() {
  Table table;
  AddVcc(table);
  AddVpp(table);
  AddXVcc(table);
  AddXVpp(table);
  AddPins(table);
  AddX1(table);
  return table.Take();
}

}  // namespace

const BringUpTest& TestOf(TestPage page) {
  return kBringUpTests[static_cast<std::size_t>(page)];
}

const std::vector<BringUpStep>& BringUpSteps() {
  static const std::vector<BringUpStep> steps = BuildSteps();
  return steps;
}

bool WithinTolerance(const BringUpStep& step, double measured) {
  // A hair of slack so a reading exactly at the edge is not lost to rounding.
  return std::isfinite(measured) && std::fabs(measured - step.expected) <= step.tolerance + 1e-9;
}

}  // namespace tolva::protocol
