/*
 * Builds the single ordered table of bring-up steps that the walk, the window and the report
 * share. Each Add call turns a setting, a test point, an expected voltage and a tolerance rule
 * into a row whose limits are already rounded to what the user sees. The Add* functions run in
 * test order, and their call order is the walk order, so a setting shared by neighbouring rows is
 * applied once. BringUpSteps builds the table once per translator and keeps it, so pointers to
 * rows held in reports stay valid. WithinTolerance judges a reading against a row.
 */
#include "protocol/bring_up_steps.h"

#include <cmath>
#include <map>
#include <mutex>

#include "protocol/fixed_point.h"
#include "protocol/report_texts.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

namespace {

// The processor's outputs swing between ground and its own 5 V supply.
constexpr double kLogicHighVolts = 5.0;

// A step's band is relative × expected + absolute volts on either side: kSupply at 5.0 V gives
// 0.03 × 5.0 + 0.02 = 0.17, so 4.83 to 5.17 V passes. reason is a catalogue source string,
// translated only when a row is built.
struct Tolerance {
  double relative;
  double absolute;
  const char* reason;
};

constexpr Tolerance kSupply{0.03, 0.02,
                            QT_TRANSLATE_NOOP("ReportTexts",
                                              "±3 % + 0.02 V: стабилизатор следует опорному "
                                              "напряжению процессора (±2 %) через делитель на "
                                              "резисторах 1 %; 0.02 V на прибор")};
constexpr Tolerance kFeedback{0.02, 0.02,
                              QT_TRANSLATE_NOOP("ReportTexts",
                                                "±2 % + 0.02 V: стабилизатор держит обратную "
                                                "связь на уровне опорного напряжения (±2 %); "
                                                "0.02 V на округление и прибор")};
constexpr Tolerance kSwitched{0.03, 0.2,
                              QT_TRANSLATE_NOOP("ReportTexts",
                                                "±3 % + 0.2 V: допуск самого источника и падение "
                                                "на замкнутом ключе")};
// This rule and those after it, up to kExact, have no relative part, apart from the two gate-off
// cases, because they serve points expected near 0 V or at a fixed logic level.
constexpr Tolerance kOff{0, 0.3,
                         QT_TRANSLATE_NOOP("ReportTexts",
                                           "до 0.3 V: через разомкнутый ключ идёт только утечка, "
                                           "на входе прибора это несколько десятых вольта")};
constexpr Tolerance kLow{0, 0.5,
                         QT_TRANSLATE_NOOP("ReportTexts",
                                           "до 0.5 V: низкий уровень логического выхода "
                                           "под нагрузкой прибора")};
constexpr Tolerance kHigh{0, 0.7,
                          QT_TRANSLATE_NOOP("ReportTexts",
                                            "±0.7 V: высокий уровень логического выхода под "
                                            "нагрузкой прибора не дальше 0.7 V от питания 5.0 V")};
constexpr Tolerance kGateOff{0.03, 0.2,
                             QT_TRANSLATE_NOOP("ReportTexts",
                                               "±3 % + 0.2 V: затвор подтянут к питанию "
                                               "резистором")};
constexpr Tolerance kGateOn{
    0, 0.5, QT_TRANSLATE_NOOP("ReportTexts", "до 0.5 V: драйвер притягивает затвор к земле")};
// A zero band for X1: the board's reading, 1 or 0, must equal the level the user applied.
constexpr Tolerance kExact{
    0, 0, QT_TRANSLATE_NOOP("ReportTexts", "плата должна прочитать поданный уровень")};

// To the hundredth of a volt that the prompt and the report show: a step is
// judged against the very bounds the user reads.
double Shown(double volts) {
  // For example 0.101 becomes 0.10, so the 2.7 V supply's band of 0.03 × 2.7 + 0.02 = 0.101 is
  // stored and judged as 0.10.
  return std::round(volts * 100) / 100;
}

std::string Volts(double v) {
  return FixedPoint(v, 2) + " V";
}

// "Vcc 5.00 V: measure TP1 (Vcc output)", in the interface language.
std::string MeasureAt(const std::string& setting, const std::string& point) {
  // These builders only assemble words; every text passes through Tr, so the result depends on the
  // translator that is current while the table is built.
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: измерьте %2")), {setting, point});
}
std::string Supply(const char* supply, double v) {
  return std::string(supply) + " " + Volts(v);
}
std::string Switched(const char* supply, double v, const char* key, bool on) {
  return Arg(on ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1, ключ %2 включён"))
                : Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1, ключ %2 выключен")),
             {Supply(supply, v), key});
}
std::string Output(const char* point, const char* supply) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 (выход %2)")), {point, supply});
}
std::string Feedback(const char* point) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 (обратная связь)")), {point});
}
std::string AdcFeedback(const char* point) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 (обратная связь АЦП1)")), {point});
}
std::string SwitchControl(const char* point) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 (управление ключом)")), {point});
}
std::string Gate(const char* point, const char* transistor) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 (затвор %2)")), {point, transistor});
}
std::string ConnectorPin(const std::string& contact) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "X2 вывод %1")), {contact});
}

class Table {
 public:
  void Add(TestPage page, const StepSetting& setting, const std::string& point,
           const std::string& instruction, double expected, const Tolerance& tolerance,
           const std::string& suspects) {
    // Both the expected value and the band are rounded with Shown before storing, and the reason
    // is translated here, so a row holds final text and numbers.
    steps_.push_back({page, setting, Measure::kVolts, point, instruction, Shown(expected),
                      Shown(tolerance.relative * expected + tolerance.absolute),
                      Tr(tolerance.reason), suspects});
  }
  // X1 rows judge the board's own reading rather than a typed voltage: expected is 1.0 for high
  // and 0.0 for low, with a zero band, and the point is X2:9 from kX1InputContact. The row runs
  // with the switch off and no signal chosen.
  void AddX1(bool high, const std::string& instruction) {
    StepSetting setting{kPulseSupplyVolts, false, -1, high};
    const std::string contact = std::to_string(kX1InputContact);
    steps_.push_back({TestPage::kX1, setting, Measure::kX1Level, "X2:" + contact, instruction,
                      high ? 1.0 : 0.0, kExact.absolute, Tr(kExact.reason),
                      ConnectorPin(contact) + ", DD1"});
  }
  // Moves the rows out and leaves steps_ moved-from, so it is called once, as the last step of
  // BuildSteps.
  std::vector<BringUpStep> Take() { return std::move(steps_); }

 private:
  std::vector<BringUpStep> steps_;
};

// Four rows, at 5.0 V and then at 2.7 V: the output TP1 against the set voltage, and the feedback
// TP4 against VccFeedbackVolts of it. Both rows of one voltage share a setting, so the walk
// changes Vcc only between pairs.
void AddVcc(Table& t) {
  for (const double v : {5.0, 2.7}) {
    const StepSetting s{v};
    const std::string vcc = Supply("Vcc", v);
    t.Add(TestPage::kVcc, s, "TP1", MeasureAt(vcc, Output("TP1", "Vcc")), v, kSupply, "R1, R2");
    t.Add(TestPage::kVcc, s, "TP4", MeasureAt(vcc, Feedback("TP4")), VccFeedbackVolts(v), kFeedback,
          "VT1, VD1, L1, R1, R2");
  }
}

void AddVpp(Table& t) {
  // Four rows like AddVcc's, at 5.0 and 13.0 V; the 13.0 V output at TP11 passes within 0.03 × 13
  // + 0.02 = 0.41 V.
  for (const double v : {5.0, 13.0}) {
    const StepSetting s{v};
    const std::string vpp = Supply("Vpp", v);
    t.Add(TestPage::kVpp, s, "TP11", MeasureAt(vpp, Output("TP11", "Vpp")), v, kSupply, "R4, R5");
    t.Add(TestPage::kVpp, s, "TP10", MeasureAt(vpp, Feedback("TP10")), VppFeedbackVolts(v),
          kFeedback, "L2, VT2, VD2, R4, R5");
  }
}

constexpr double kXVccVolts = 5.0;
constexpr double kXVppVolts = 12.0;

// Eight rows at 5.0 V: four with the switch on, then the same four points with it off, so the
// switch changes state only once in the walk. With it on, the output follows Vcc within kSwitched,
// TP5 is high and the gate TP6 is near ground. With it off, TP7 and TP8 fall to leakage, TP5 goes
// low and TP6 rises to the supply.
void AddXVcc(Table& t) {
  const double v = kXVccVolts;
  const StepSetting on{v, true};
  const StepSetting off{v, false};
  const std::string onHead = Switched("Vcc", v, "XVcc", true);
  const std::string offHead = Switched("Vcc", v, "XVcc", false);
  t.Add(TestPage::kXVcc, on, "TP7", MeasureAt(onHead, Output("TP7", "XVcc")), v, kSwitched,
        "VT3, VT4");
  t.Add(TestPage::kXVcc, on, "TP8", MeasureAt(onHead, AdcFeedback("TP8")), VccFeedbackVolts(v),
        kFeedback, "R8, R9");
  t.Add(TestPage::kXVcc, on, "TP5", MeasureAt(onHead, SwitchControl("TP5")), kLogicHighVolts, kHigh,
        "DD1, VT4");
  t.Add(TestPage::kXVcc, on, "TP6", MeasureAt(onHead, Gate("TP6", "VT3")), 0, kGateOn, "VT3, VT4");
  t.Add(TestPage::kXVcc, off, "TP7", MeasureAt(offHead, Output("TP7", "XVcc")), 0, kOff,
        "VT3, VT4");
  t.Add(TestPage::kXVcc, off, "TP8", MeasureAt(offHead, AdcFeedback("TP8")), 0, kOff,
        "VT3, R8, R9");
  t.Add(TestPage::kXVcc, off, "TP5", MeasureAt(offHead, SwitchControl("TP5")), 0, kLow, "DD1, VT4");
  t.Add(TestPage::kXVcc, off, "TP6", MeasureAt(offHead, Gate("TP6", "VT3")), v, kGateOff,
        "VT3, VT4");
}

void AddXVpp(Table& t) {
  const double v = kXVppVolts;
  const StepSetting on{v, true};
  const StepSetting off{v, false};
  const std::string onHead = Switched("Vpp", v, "XVpp", true);
  const std::string offHead = Switched("Vpp", v, "XVpp", false);
  t.Add(TestPage::kXVpp, on, "TP12", MeasureAt(onHead, Output("TP12", "XVpp")), v, kSwitched,
        "VT5, VT6");
  t.Add(TestPage::kXVpp, on, "TP13", MeasureAt(onHead, SwitchControl("TP13")), kLogicHighVolts,
        kHigh, "DD1, VT6");
  t.Add(TestPage::kXVpp, on, "TP14", MeasureAt(onHead, Gate("TP14", "VT5")), 0, kGateOn,
        "VT5, VT6");
  t.Add(TestPage::kXVpp, off, "TP12", MeasureAt(offHead, Output("TP12", "XVpp")), 0, kOff,
        "VT5, VT6");
  t.Add(TestPage::kXVpp, off, "TP13", MeasureAt(offHead, SwitchControl("TP13")), 0, kLow,
        "DD1, VT6");
  t.Add(TestPage::kXVpp, off, "TP14", MeasureAt(offHead, Gate("TP14", "VT5")), v, kGateOff,
        "VT5, VT6");
}

void AddPins(Table& t) {
  // Two rows for each entry of kTestSignals, high then low, at the X2 contact that kSignalContacts
  // holds for the same index, so that table needs at least as many entries. The setting carries
  // the index as signal, so the walk picks the output once per pair and only flips its level
  // between the two rows.
  for (std::size_t i = 0; i < kTestSignals.size(); ++i) {
    const auto& contacts = kSignalContacts[i];
    const std::string name(kTestSignals[i].name);
    const std::string x2 = std::to_string(contacts.x2);
    const std::string point = "X2:" + x2;
    const std::string suspects =
        Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "X2 вывод %1, DD1 вывод %2, дорожка между ними")),
            {x2, std::to_string(contacts.processor)});
    const int signal = static_cast<int>(i);
    t.Add(TestPage::kPins, {kPulseSupplyVolts, false, signal, true}, point,
          MeasureAt(Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 высокий")), {name}),
                    ConnectorPin(x2)),
          kLogicHighVolts, kHigh, suspects);
    t.Add(
        TestPage::kPins, {kPulseSupplyVolts, false, signal, false}, point,
        MeasureAt(Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 низкий")), {name}), ConnectorPin(x2)),
        0, kLow, suspects);
  }
}

// Low comes first, then high: the first row asks for X1 wired to GND, the second for about 5 V on
// it.
void AddX1(Table& t) {
  const std::string pin = "X1 (" + ConnectorPin(std::to_string(kX1InputContact)) + ")";
  t.AddX1(false, Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                          "соедините %1 с GND (X2 вывод 10); плата должна "
                                          "прочитать низкий уровень")),
                     {pin}));
  t.AddX1(true, Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                         "подайте около 5 V на %1; плата должна прочитать "
                                         "высокий уровень")),
                    {pin}));
}

// The call order here is the walk order of the six tests and matches the order of the rows in
// kBringUpTests.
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
  // Indexes by the page's underlying value, so TestPage's enumerators must number 0 to 5 in the
  // order kBringUpTests lists them.
  return kBringUpTests[static_cast<std::size_t>(page)];
}

std::string TitleOf(TestPage page) {
  // title views a string literal, so data() gives a null-terminated string.
  return Tr(TestOf(page).title.data());
}

// One table for each translator the program used: a step recorded once
// stays where it is, whatever language is chosen later.
const std::vector<BringUpStep>& BringUpSteps() {
  // The lock covers both the lookup and BuildSteps, so two threads asking with one translator
  // build its table once. Map nodes never move, and no table is erased or changed after it is
  // built, so the returned reference and the StepRecord::step pointers into it stay valid.
  static std::mutex guard;
  static std::map<const Translator*, std::vector<BringUpStep>> tables;
  const std::lock_guard<std::mutex> lock(guard);
  const auto [table, added] = tables.try_emplace(CurrentTranslator());
  // try_emplace adds an empty vector only for a translator seen for the first time, and only then
  // is the table built, with that translator's texts.
  if (added) table->second = BuildSteps();
  return table->second;
}

// Rejects NaN and infinities before comparing. An X1 row expecting 1.0 with a band of 0 passes
// only a reading of 1.0; for TP1 at 5.0 V, 5.17 passes and 5.18 fails.
bool WithinTolerance(const BringUpStep& step, double measured) {
  // A hair of slack so a reading exactly at the edge is not lost to rounding.
  return std::isfinite(measured) && std::fabs(measured - step.expected) <= step.tolerance + 1e-9;
}

}  // namespace tolva::protocol
