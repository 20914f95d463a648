// The bring-up report as JSON: the same facts as the HTML page, with
// measured and expected values as numbers (volts) or, for input X1, as the
// level names "high" and "low".

#include <cmath>
#include <string>
#include <vector>

#include "protocol/bring_up_report.h"
#include "protocol/fixed_point.h"
#include "protocol/test_signals.h"
#include "protocol/text_escape.h"

namespace tolva::protocol {

namespace {

std::string Number(double value) {
  if (!std::isfinite(value)) return "null";
  return FixedPoint(value, 3);
}

std::string Field(const char* name, const std::string& json) {
  return std::string("\"").append(name).append("\":").append(json);
}

// Fields joined into one object. Appending, rather than prefixing a literal
// to a temporary string, also keeps GCC 12's false -Wrestrict report out of
// optimised builds.
std::string Object(const std::vector<std::string>& fields) {
  std::string json = "{";
  for (const std::string& field : fields) {
    if (json.size() > 1) json += ',';
    json += field;
  }
  return json + "}";
}

std::string Value(const BringUpStep& step, double value) {
  if (step.measure == Measure::kX1Level) return JsonQuoted(value != 0 ? "high" : "low");
  return Number(value);
}

std::string Setting(const BringUpStep& step) {
  const StepSetting& s = step.setting;
  const bool vppPage = step.page == TestPage::kVpp || step.page == TestPage::kXVpp;
  std::vector<std::string> fields{Field(vppPage ? "vpp" : "vcc", Number(s.volts))};
  if (step.page == TestPage::kXVcc || step.page == TestPage::kXVpp) {
    fields.push_back(Field("switch", JsonQuoted(s.switchOn ? "on" : "off")));
  }
  if (step.page == TestPage::kPins && s.signal >= 0 &&
      s.signal < static_cast<int>(kTestSignals.size())) {
    fields.push_back(
        Field("signal", JsonQuoted(kTestSignals[static_cast<std::size_t>(s.signal)].name)));
    fields.push_back(Field("level", JsonQuoted(s.high ? "high" : "low")));
  }
  if (step.page == TestPage::kX1)
    fields.push_back(Field("x1", JsonQuoted(s.high ? "high" : "low")));
  return Object(fields);
}

}  // namespace

std::string StepJson(std::size_t number, const StepRecord& record) {
  const BringUpStep& step = *record.step;
  const BringUpTest& test = TestOf(step.page);
  const char* quantity = step.measure == Measure::kX1Level ? "x1_level" : "volts";
  return Object({
      Field("number", std::to_string(number)),
      Field("test", JsonQuoted(test.key)),
      Field("test_title", JsonQuoted(test.title)),
      Field("document", JsonQuoted(test.document)),
      Field("setting", Setting(step)),
      Field("setting_text", JsonQuoted(SettingText(step))),
      Field("instruction", JsonQuoted(step.instruction)),
      Field("point", JsonQuoted(step.point)),
      Field("quantity", JsonQuoted(quantity)),
      Field("expected", Value(step, step.expected)),
      Field("tolerance", Number(step.tolerance)),
      Field("tolerance_reason", JsonQuoted(step.toleranceReason)),
      Field("measured", record.measured ? Value(step, *record.measured) : "null"),
      Field("outcome", JsonQuoted(OutcomeName(record.outcome))),
      Field("suspects", JsonQuoted(step.suspects)),
  });
}

namespace {

std::string Board(const BoardIdentity& board) {
  return Object({
      Field("port", JsonQuoted(board.port)),
      Field("model", JsonQuoted(board.model)),
      Field("hardware_id", std::to_string(board.info.HardwareId)),
      Field("firmware", JsonQuoted(FirmwareText(board.info))),
      Field("boot_loader", JsonQuoted(BootText(board.info))),
  });
}

std::string Summary(const BringUpReport& report) {
  const ReportSummary s = Summarize(report);
  return Object({
      Field("steps", std::to_string(report.steps.size())),
      Field("passed", std::to_string(s.passed)),
      Field("failed", std::to_string(s.failed)),
      Field("skipped", std::to_string(s.skipped)),
      Field("not_reached", std::to_string(s.notReached)),
      Field("end", JsonQuoted(WalkEndName(report.end))),
      Field("verdict", JsonQuoted(Verdict(s))),
  });
}

}  // namespace

std::string ReportJson(const BringUpReport& report) {
  // One step a line, so that a saved report reads well in a text editor.
  std::string steps = "[";
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    if (i > 0) steps += ',';
    steps.append("\n").append(StepJson(i + 1, report.steps[i]));
  }
  steps += "]";
  std::string json = Object({
      Field("report", JsonQuoted("tolva-duzere bring-up")),
      Field("date", JsonQuoted(report.date)),
      Field("program_version", JsonQuoted(report.version)),
      Field("board", Board(report.board)),
      Field("steps", steps),
      std::string("\n").append(Field("summary", Summary(report))),
  });
  return json + "\n";
}

}  // namespace tolva::protocol
