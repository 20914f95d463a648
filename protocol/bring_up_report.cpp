#include "protocol/bring_up_report.h"

#include <cstdio>

#include "protocol/test_signals.h"

namespace tolva::protocol {

ReportSummary Summarize(const BringUpReport& report) {
  ReportSummary s;
  for (const auto& record : report.steps) {
    switch (record.outcome) {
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
  return s;
}

// A board passes only when every chosen step was measured and within
// tolerance: a skipped or unreached step is not a pass.
const char* Verdict(const ReportSummary& s) {
  if (s.failed > 0) return "fail";
  if (s.skipped > 0 || s.notReached > 0 || s.passed == 0) return "incomplete";
  return "pass";
}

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
    case WalkEnd::kLinkLost:
      break;
  }
  return "link_lost";
}

std::string FirmwareText(const TProgrammerInfo& info) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u", static_cast<unsigned>(info.FirmwareVersion >> 8),
                static_cast<unsigned>(info.FirmwareVersion & 0xFF),
                static_cast<unsigned>(info.FirmwareBuild));
  return text;
}

std::string BootText(const TProgrammerInfo& info) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(info.BootVersion >> 4),
                static_cast<unsigned>(info.BootVersion & 0x0F));
  return text;
}

std::string ValueText(const BringUpStep& step, double value) {
  if (step.measure == Measure::kX1Level) return value != 0 ? "high" : "low";
  return FormatVolts(value, '.') + " V";
}

std::string EarlierValueText(const EarlierStep& step) {
  if (!step.measured) return "—";
  if (step.level) return *step.measured != 0 ? "high" : "low";
  return FormatVolts(*step.measured, '.') + " V";
}

std::string SettingText(const BringUpStep& step) {
  const StepSetting& s = step.setting;
  const bool vppPage = step.page == TestPage::kVpp || step.page == TestPage::kXVpp;
  std::string text = (vppPage ? "Vpp " : "Vcc ") + FormatVolts(s.volts, '.') + " V";
  if (step.page == TestPage::kXVcc) text += s.switchOn ? ", XVcc on" : ", XVcc off";
  if (step.page == TestPage::kXVpp) text += s.switchOn ? ", XVpp on" : ", XVpp off";
  if (step.page == TestPage::kPins && s.signal >= 0 &&
      s.signal < static_cast<int>(kTestSignals.size())) {
    text += ", " + std::string(kTestSignals[static_cast<std::size_t>(s.signal)].name) +
            (s.high ? " high" : " low");
  }
  if (step.page == TestPage::kX1) text += s.high ? ", X1 driven high" : ", X1 driven low";
  return text;
}

}  // namespace tolva::protocol
