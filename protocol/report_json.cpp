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

// JSON has no NaN or infinity, so such a value is written as null. Others are fixed to three
// places after the point.
std::string Number(double value) {
  if (!std::isfinite(value)) return "null";
  return FixedPoint(value, 3);
}

// The name is written without escaping, so only plain literal names are passed.
std::string Field(const char* name, const std::string& json) {
  return std::string("\"").append(name).append("\":").append(json);
}

// Fields joined into one object. Appending, rather than prefixing a literal
// to a temporary string, also keeps GCC 12's false -Wrestrict report out of
// optimised builds.
std::string Object(const std::vector<std::string>& fields) {
  // An empty field is left out, so optional fields are passed as empty strings. A comma goes in
  // only once something follows the "{": {"", a, "", b} gives {a,b}.
  std::string json = "{";
  for (const std::string& field : fields) {
    if (field.empty()) continue;  // a field this object leaves out
    if (json.size() > 1) json += ',';
    json += field;
  }
  return json + "}";
}

std::string Value(const BringUpStep& step, double value) {
  // Any nonzero value counts as high and only 0 as low.
  if (step.measure == Measure::kX1Level) return JsonQuoted(value != 0 ? "high" : "low");
  return Number(value);
}

std::string Setting(const BringUpStep& step) {
  const StepSetting& s = step.setting;
  // Vpp pages name their voltage "vpp" and all others "vcc". Switch, signal and X1 fields are
  // added only on the pages that set them.
  const bool vppPage = step.page == TestPage::kVpp || step.page == TestPage::kXVpp;
  std::vector<std::string> fields{Field(vppPage ? "vpp" : "vcc", Number(s.volts))};
  if (step.page == TestPage::kXVcc || step.page == TestPage::kXVpp) {
    fields.push_back(Field("switch", JsonQuoted(s.switchOn ? "on" : "off")));
  }
  // The signal and level are written only when the signal index lies inside kTestSignals;
  // otherwise the pins setting has its voltage alone.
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

std::string EarlierReading(const EarlierStep& step) {
  // An earlier step that was never measured gives null. Whether it is a level comes from the
  // earlier report's own flag, not from the step of this walk.
  if (!step.measured) return "null";
  if (step.level) return JsonQuoted(*step.measured != 0 ? "high" : "low");
  return Number(*step.measured);
}

std::string Earlier(const ComparedStep& compared) {
  // A step that is new in this walk writes null here, so its change name does not appear.
  if (compared.earlier == nullptr) return "null";
  const EarlierStep& earlier = *compared.earlier;
  return Object({
      Field("number", std::to_string(earlier.number)),
      Field("measured", EarlierReading(earlier)),
      Field("outcome", JsonQuoted(earlier.outcome)),
      Field("difference", compared.difference ? Number(*compared.difference) : "null"),
      Field("change", JsonQuoted(ChangeName(compared.change))),
  });
}

}  // namespace

// The fields keep a fixed order. "source" is written only for a measured volt step, and "earlier"
// only when comparing.
std::string StepJson(std::size_t number, const StepRecord& record, const ComparedStep* compared) {
  const BringUpStep& step = *record.step;
  const BringUpTest& test = TestOf(step.page);
  const char* quantity = step.measure == Measure::kX1Level ? "x1_level" : "volts";
  return Object({
      Field("number", std::to_string(number)),
      Field("test", JsonQuoted(test.key)),
      Field("test_title", JsonQuoted(TitleOf(step.page))),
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
      // Where a measured value came from; steps of the board's own X1 reads have none.
      record.measured && step.measure == Measure::kVolts
          ? Field("source", JsonQuoted(record.fromMeter ? "meter" : "typed"))
          : std::string(),
      Field("suspects", JsonQuoted(step.suspects)),
      compared != nullptr ? Field("earlier", Earlier(*compared)) : std::string(),
  });
}

std::string ProbeFindingJson(const ProbeFinding& finding) {
  std::string signals = "[";
  // Signals whose names are empty are skipped, so the array has zero, one or two entries.
  for (const int s : {finding.first, finding.second}) {
    if (SignalName(s).empty()) continue;
    if (signals.size() > 1) signals += ',';
    signals += JsonQuoted(SignalName(s));
  }
  return Object({
      Field("finding", JsonQuoted(ProbeFindingText(finding))),
      Field("kind", JsonQuoted(ProbeKindName(finding.kind))),
      Field("signals", signals + "]"),
  });
}

std::string WiringJson(const WiringRecord& record) {
  const WiringPoint& point = record.point;
  // Any contact other than X1 or X2 is written as "CPU".
  const char* contact = point.contact == WiringPoint::Contact::kX1   ? "X1"
                        : point.contact == WiringPoint::Contact::kX2 ? "X2"
                                                                     : "CPU";
  return Object({
      Field("point", JsonQuoted(point.Id())),
      Field("contact", JsonQuoted(contact)),
      Field("pin", std::to_string(point.number)),
      Field("point_text", JsonQuoted(point.Name())),
      Field("expected", JsonQuoted(SignalName(point.signal))),
      Field("found", record.found ? ProbeFindingJson(*record.found) : "null"),
      Field("outcome", JsonQuoted(OutcomeName(record.outcome))),
      Field("words", JsonQuoted(record.words)),
  });
}

namespace {

std::string Board(const BoardIdentity& board) {
  return Object({
      Field("port", JsonQuoted(board.port)),
      Field("transport", JsonQuoted(board.transport)),
      Field("model", JsonQuoted(board.model)),
      Field("hardware_id", std::to_string(board.info.HardwareId)),
      Field("firmware", JsonQuoted(FirmwareText(board.info))),
      Field("boot_loader", JsonQuoted(BootText(board.info))),
  });
}

// "wiring_points" appears only when the wiring check was run; "steps" always does, even at 0.
std::string Summary(const BringUpReport& report) {
  const ReportSummary s = Summarize(report);
  return Object({
      Field("steps", std::to_string(report.steps.size())),
      report.wiring.empty() ? std::string()
                            : Field("wiring_points", std::to_string(report.wiring.size())),
      Field("passed", std::to_string(s.passed)),
      Field("failed", std::to_string(s.failed)),
      Field("skipped", std::to_string(s.skipped)),
      Field("not_reached", std::to_string(s.notReached)),
      Field("end", JsonQuoted(WalkEndName(report.end))),
      Field("verdict", JsonQuoted(Verdict(s))),
  });
}

// Each item starts a new line. The index is passed along for callbacks that number items; the
// others ignore it.
template <typename T, typename Each>
std::string Array(const std::vector<T>& items, Each each) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) json += ',';
    json.append("\n").append(each(i, items[i]));
  }
  return json + "]";
}

std::string ComparisonJson(const BringUpReport& report, const Comparison& comparison) {
  const EarlierReport& earlier = *report.earlier;
  const auto onlyEarlier = [](std::size_t, const EarlierStep* step) {
    return Object({
        Field("number", std::to_string(step->number)),
        Field("test_title", JsonQuoted(step->testTitle)),
        Field("point", JsonQuoted(step->point)),
        Field("setting_text", JsonQuoted(step->settingText)),
        Field("measured", EarlierReading(*step)),
        Field("outcome", JsonQuoted(step->outcome)),
    });
  };
  // The newline goes before the key, so in ReportJson the comparison starts on its own line.
  // Object still sees a single non-empty field.
  return std::string("\n").append(
      Field("comparison", Object({
                              Field("file", JsonQuoted(earlier.file)),
                              Field("date", JsonQuoted(earlier.date)),
                              Field("program_version", JsonQuoted(earlier.version)),
                              Field("model", JsonQuoted(earlier.model)),
                              Field("firmware", JsonQuoted(earlier.firmware)),
                              Field("boot_loader", JsonQuoted(earlier.bootLoader)),
                              Field("differences", Array(comparison.differences,
                                                         [](std::size_t, const std::string& text) {
                                                           return JsonQuoted(text);
                                                         })),
                              Field("moved", std::to_string(comparison.moved)),
                              Field("verdict_changed", std::to_string(comparison.verdictChanged)),
                              Field("only_earlier", Array(comparison.onlyEarlier, onlyEarlier)),
                          })));
}

// The unnamed index parameter lets this be passed straight to Array.
std::string FindingJson(std::size_t, const Finding& f) {
  std::string evidence = "[";
  for (const auto& item : f.evidence) {
    if (evidence.size() > 1) evidence += ',';
    evidence += JsonQuoted(item);
  }
  return Object({
      Field("check", JsonQuoted(f.check)),
      Field("verdict", JsonQuoted(FindingVerdictName(f.verdict))),
      Field("found", JsonQuoted(f.found)),
      Field("fix", JsonQuoted(f.fix)),
      Field("evidence", evidence + "]"),
  });
}

}  // namespace

std::string ReportJson(const BringUpReport& report) {
  std::optional<Comparison> comparison;
  // As in the HTML page, one comparison serves every step, and entry i of its steps belongs to
  // record i.
  if (report.earlier) comparison = Compare(report);
  // One step a line, so that a saved report reads well in a text editor.
  const std::string steps = Array(report.steps, [&](std::size_t i, const StepRecord& record) {
    return StepJson(i + 1, record, comparison ? &comparison->steps[i] : nullptr);
  });
  // The first field names the kind of document.
  std::string json = Object({
      Field("report", JsonQuoted("tolva-duzere bring-up")),
      Field("date", JsonQuoted(report.date)),
      Field("program_version", JsonQuoted(report.version)),
      Field("program_build_date", JsonQuoted(report.buildDate)),
      Field("system", JsonQuoted(report.system)),
      Field("note", JsonQuoted(report.note)),
      report.meter.empty() ? std::string() : Field("meter", JsonQuoted(report.meter)),
      Field("board", Board(report.board)),
      Field("steps", steps),
      Field("connection", Array(report.connection, FindingJson)),
      // Only when the wiring check was chosen: reports without it stay as they were.
      report.wiring.empty() ? std::string()
                            : Field("wiring", Array(report.wiring,
                                                    [](std::size_t, const WiringRecord& r) {
                                                      return WiringJson(r);
                                                    })),
      comparison ? ComparisonJson(report, *comparison) : std::string(),
      std::string("\n").append(Field("summary", Summary(report))),
  });
  // The file ends with a newline after the closing brace.
  return json + "\n";
}

}  // namespace tolva::protocol
