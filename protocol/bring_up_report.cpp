/*
 * Turns a bring-up report into its summary, verdict and display texts. Summarize counts outcomes
 * over the steps and the wiring points, and Verdict judges those counts. The line builders combine
 * counts and values with translated phrases through Tr and Arg. The Name functions give fixed
 * English keys, and EarlierOutcomeText maps such a key from an earlier step back to translated
 * text.
 */
#include "protocol/bring_up_report.h"

#include <cstdio>

#include "protocol/report_texts.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

namespace {

// Each outcome adds to exactly one of the four counters.
void Count(ReportSummary& s, StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::kPass:
      ++s.passed;
      break;
    case StepOutcome::kFail:
      ++s.failed;
      break;
    case StepOutcome::kSkipped:
      ++s.skipped;
      break;
    case StepOutcome::kNotReached:
      ++s.notReached;
      break;
  }
}

}  // namespace

// The wiring check's points count as steps do: a board with a wrong contact does not pass.
ReportSummary Summarize(const BringUpReport& report) {
  ReportSummary s;
  for (const auto& record : report.steps) Count(s, record.outcome);
  for (const auto& record : report.wiring) Count(s, record.outcome);
  return s;
}

// A board passes only when every chosen step was measured and within
// tolerance: a skipped or unreached step is not a pass.
const char* Verdict(const ReportSummary& s) {
  // Any failure decides the verdict. Otherwise a skip, an unreached step or no pass at all makes
  // it incomplete, so an empty report is incomplete, not a pass.
  if (s.failed > 0) return "fail";
  if (s.skipped > 0 || s.notReached > 0 || s.passed == 0) return "incomplete";
  return "pass";
}

// Fixed keys, not translated. kNotReached falls through to the return after the switch, as does
// any value outside the enum; the other Name and Text functions below end the same way.
const char* OutcomeName(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::kPass:
      return "pass";
    case StepOutcome::kFail:
      return "fail";
    case StepOutcome::kSkipped:
      return "skipped";
    case StepOutcome::kNotReached:
      break;
  }
  return "not_reached";
}

const char* ProbeKindName(ProbeFinding::Kind kind) {
  switch (kind) {
    case ProbeFinding::Kind::kSignal:
      return "signal";
    case ProbeFinding::Kind::kPair:
      return "pair";
    case ProbeFinding::Kind::kLow:
      return "low";
    case ProbeFinding::Kind::kHigh:
      return "high";
    case ProbeFinding::Kind::kUnsteady:
      return "unsteady";
    case ProbeFinding::Kind::kUnknown:
      break;
  }
  return "unknown";
}

const char* WalkEndName(WalkEnd end) {
  switch (end) {
    case WalkEnd::kCompleted:
      return "completed";
    case WalkEnd::kStopped:
      return "stopped";
    case WalkEnd::kInputEnded:
      return "input_ended";
    case WalkEnd::kInterrupted:
      return "interrupted";
    case WalkEnd::kMeterLost:
      return "meter_lost";
    case WalkEnd::kLinkLost:
      break;
  }
  return "link_lost";
}

std::string FirmwareText(const TProgrammerInfo& info) {
  char text[32];
  // The version's high byte and low byte come first, then the build: FirmwareVersion 0x0203 with
  // build 15 gives 2.3.15.
  std::snprintf(text, sizeof text, "%u.%u.%u", static_cast<unsigned>(info.FirmwareVersion >> 8),
                static_cast<unsigned>(info.FirmwareVersion & 0xFF),
                static_cast<unsigned>(info.FirmwareBuild));
  return text;
}

std::string BootText(const TProgrammerInfo& info) {
  char text[16];
  // The high nibble and low nibble: BootVersion 0x21 gives 2.1.
  std::snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(info.BootVersion >> 4),
                static_cast<unsigned>(info.BootVersion & 0x0F));
  return text;
}

std::string LevelText(bool high) {
  return high ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "высокий"))
              : Tr(QT_TRANSLATE_NOOP("ReportTexts", "низкий"));
}

std::string OutcomeText(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::kPass:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "в допуске"));
    case StepOutcome::kFail:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "вне допуска"));
    case StepOutcome::kSkipped:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "пропущен"));
    case StepOutcome::kNotReached:
      break;
  }
  return Tr(QT_TRANSLATE_NOOP("ReportTexts", "не пройден"));
}

std::string EndText(WalkEnd end) {
  switch (end) {
    case WalkEnd::kCompleted:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "пройдены все шаги"));
    case WalkEnd::kStopped:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "остановлено пользователем"));
    case WalkEnd::kInputEnded:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "ввод закончился до последнего шага"));
    case WalkEnd::kInterrupted:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "прервано"));
    case WalkEnd::kMeterLost:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "мультиметр перестал присылать показания"));
    case WalkEnd::kLinkLost:
      break;
  }
  return Tr(QT_TRANSLATE_NOOP("ReportTexts", "плата перестала отвечать"));
}

std::string VerdictLine(const BringUpReport& report) {
  // The verdict's fixed word picks the translated phrase; anything other than pass or fail reads
  // as an unfinished check.
  const std::string verdict = Verdict(Summarize(report));
  const std::string word =
      verdict == "pass" ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "все шаги в допуске"))
      : verdict == "fail" ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "есть шаги вне допуска"))
                          : Tr(QT_TRANSLATE_NOOP("ReportTexts", "проверка не закончена"));
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Итог: %1")), {word});
}

std::string CountsLine(const BringUpReport& report) {
  const ReportSummary s = Summarize(report);
  // Every count, and the way the walk ended, fill one translated pattern in a fixed order.
  return Arg(Tr(QT_TRANSLATE_NOOP(
                 "ReportTexts", "в допуске %1, вне допуска %2, пропущено %3, не пройдено %4; %5.")),
             {std::to_string(s.passed), std::to_string(s.failed), std::to_string(s.skipped),
              std::to_string(s.notReached), EndText(report.end)});
}

std::string EarlierOutcomeText(const EarlierStep& step) {
  // The stored outcome is compared with each key OutcomeName writes; a key that matches none is
  // shown as stored.
  for (const auto outcome :
       {StepOutcome::kPass, StepOutcome::kFail, StepOutcome::kSkipped, StepOutcome::kNotReached}) {
    if (step.outcome == OutcomeName(outcome)) return OutcomeText(outcome);
  }
  return step.outcome;
}

std::string ValueText(const BringUpStep& step, double value) {
  // An X1 level step stores its level as a number, and any nonzero reading counts as high.
  if (step.measure == Measure::kX1Level) return LevelText(value != 0);
  std::string text = FormatVolts(value, '.');
  // A meter's noise a hair below 0 V is 0.00 V, not -0.00 V.
  if (text == "-0.00") text.erase(0, 1);
  return text + " V";
}

std::string SignedVolts(double volts) {
  // Only a positive value gets a plus sign added; zero gets none, and a negative value keeps what
  // FormatVolts writes.
  return (volts > 0 ? "+" : "") + FormatVolts(volts, '.');
}

std::string EarlierValueText(const EarlierStep& step) {
  // A step with no measurement shows a dash.
  if (!step.measured) return "—";
  if (step.level) return LevelText(*step.measured != 0);
  return FormatVolts(*step.measured, '.') + " V";
}

std::string SettingText(const BringUpStep& step) {
  const StepSetting& s = step.setting;
  // Vpp and XVpp steps head the text with Vpp; every other page heads it with Vcc.
  const bool vppPage = step.page == TestPage::kVpp || step.page == TestPage::kXVpp;
  std::string text = (vppPage ? "Vpp " : "Vcc ") + FormatVolts(s.volts, '.') + " V";
  // Each join wraps the text built so far in a translated pattern, with %1 the text so far and %2
  // the added part.
  const auto join = [&text](const char* pattern, std::string_view what) {
    text = Arg(Tr(pattern), {text, what});
  };
  if (step.page == TestPage::kXVcc || step.page == TestPage::kXVpp) {
    const char* key = step.page == TestPage::kXVcc ? "XVcc" : "XVpp";
    join(s.switchOn ? QT_TRANSLATE_NOOP("ReportTexts", "%1, %2 включён")
                    : QT_TRANSLATE_NOOP("ReportTexts", "%1, %2 выключен"),
         key);
  }
  // A signal index outside kTestSignals adds nothing, so a bad stored index never reads past the
  // table.
  if (step.page == TestPage::kPins && s.signal >= 0 &&
      s.signal < static_cast<int>(kTestSignals.size())) {
    const auto name = kTestSignals[static_cast<std::size_t>(s.signal)].name;
    join(s.high ? QT_TRANSLATE_NOOP("ReportTexts", "%1, %2 высокий")
                : QT_TRANSLATE_NOOP("ReportTexts", "%1, %2 низкий"),
         name);
  }
  // On the X1 page the text adds the level driven on X1.
  if (step.page == TestPage::kX1) {
    join(s.high ? QT_TRANSLATE_NOOP("ReportTexts", "%1, на %2 высокий уровень")
                : QT_TRANSLATE_NOOP("ReportTexts", "%1, на %2 низкий уровень"),
         "X1");
  }
  return text;
}

}  // namespace tolva::protocol
