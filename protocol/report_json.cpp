// The bring-up report as JSON: the same facts as the HTML page, with
// measured and expected values as numbers (volts) or, for input X1, as the
// level names "high" and "low".

#include <cmath>
#include <cstdio>

#include "protocol/bring_up_report.h"
#include "protocol/test_signals.h"
#include "protocol/text_escape.h"

namespace tolva::protocol {

namespace {

std::string Number(double value) {
  if (!std::isfinite(value)) return "null";
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string Field(const char* name, const std::string& json) {
  return std::string("\"") + name + "\":" + json;
}

std::string Value(const BringUpStep& step, double value) {
  if (step.measure == Measure::kX1Level) return JsonQuoted(value != 0 ? "high" : "low");
  return Number(value);
}

std::string Setting(const BringUpStep& step) {
  const StepSetting& s = step.setting;
  const bool vppPage = step.page == TestPage::kVpp || step.page == TestPage::kXVpp;
  std::string json = "{" + Field(vppPage ? "vpp" : "vcc", Number(s.volts));
  if (step.page == TestPage::kXVcc || step.page == TestPage::kXVpp) {
    json += "," + Field("switch", JsonQuoted(s.switchOn ? "on" : "off"));
  }
  if (step.page == TestPage::kPins && s.signal >= 0 &&
      s.signal < static_cast<int>(kTestSignals.size())) {
    json += "," +
            Field("signal", JsonQuoted(kTestSignals[static_cast<std::size_t>(s.signal)].name)) +
            "," + Field("level", JsonQuoted(s.high ? "high" : "low"));
  }
  if (step.page == TestPage::kX1) json += "," + Field("x1", JsonQuoted(s.high ? "high" : "low"));
  return json + "}";
}

}  // namespace

std::string StepJson(std::size_t number, const StepRecord& record) {
  const BringUpStep& step = *record.step;
  const BringUpTest& test = TestOf(step.page);
  std::string json = "{";
  json += Field("number", std::to_string(number)) + ",";
  json += Field("test", JsonQuoted(test.key)) + ",";
  json += Field("test_title", JsonQuoted(test.title)) + ",";
  json += Field("document", JsonQuoted(test.document)) + ",";
  json += Field("setting", Setting(step)) + ",";
  json += Field("setting_text", JsonQuoted(SettingText(step))) + ",";
  json += Field("instruction", JsonQuoted(step.instruction)) + ",";
  json += Field("point", JsonQuoted(step.point)) + ",";
  json +=
      Field("quantity", JsonQuoted(step.measure == Measure::kX1Level ? "x1_level" : "volts")) + ",";
  json += Field("expected", Value(step, step.expected)) + ",";
  json += Field("tolerance", Number(step.tolerance)) + ",";
  json += Field("tolerance_reason", JsonQuoted(step.toleranceReason)) + ",";
  json += Field("measured", record.measured ? Value(step, *record.measured) : "null") + ",";
  json += Field("outcome", JsonQuoted(OutcomeName(record.outcome))) + ",";
  json += Field("suspects", JsonQuoted(step.suspects));
  return json + "}";
}

namespace {

std::string Board(const BoardIdentity& board) {
  return "{" + Field("port", JsonQuoted(board.port)) + "," +
         Field("model", JsonQuoted(board.model)) + "," +
         Field("hardware_id", std::to_string(board.info.HardwareId)) + "," +
         Field("firmware", JsonQuoted(FirmwareText(board.info))) + "," +
         Field("boot_loader", JsonQuoted(BootText(board.info))) + "}";
}

std::string Summary(const BringUpReport& report) {
  const ReportSummary s = Summarize(report);
  return "{" + Field("steps", std::to_string(report.steps.size())) + "," +
         Field("passed", std::to_string(s.passed)) + "," +
         Field("failed", std::to_string(s.failed)) + "," +
         Field("skipped", std::to_string(s.skipped)) + "," +
         Field("not_reached", std::to_string(s.notReached)) + "," +
         Field("end", JsonQuoted(WalkEndName(report.end))) + "," +
         Field("verdict", JsonQuoted(Verdict(s))) + "}";
}

}  // namespace

std::string ReportJson(const BringUpReport& report) {
  std::string json = "{";
  json += Field("report", JsonQuoted("tolva-duzere bring-up")) + ",";
  json += Field("date", JsonQuoted(report.date)) + ",";
  json += Field("program_version", JsonQuoted(report.version)) + ",";
  json += Field("board", Board(report.board)) + ",";
  json += "\"steps\":[";
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    if (i > 0) json += ",";
    json += "\n" + StepJson(i + 1, report.steps[i]);
  }
  json += "],\n" + Field("summary", Summary(report)) + "}\n";
  return json;
}

}  // namespace tolva::protocol
