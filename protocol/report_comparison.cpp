/*
 * Reads an earlier bring-up report from JSON text and compares the current report with it.
 * ReadEarlierReport parses without exceptions, checks the report marker, then fills EarlierReport
 * through a Reader that keeps only the first error in the caller's string; a bad step ends the
 * step loop. Compare pairs each current step with the first unpaired earlier step of the same key,
 * built by KeyOf from test, point and setting, judges each pair with CompareStep, lists earlier
 * steps left unpaired, and adds board and program version differences. It needs report.earlier
 * set.
 */
#include "protocol/report_comparison.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "protocol/bring_up_report.h"
#include "protocol/report_texts.h"

namespace tolva::protocol {

namespace {

using nlohmann::json;

// Larger than any report this program writes by far; a bigger file is not one of them.
constexpr std::size_t kLargestReport = 4 << 20;

// A field of the wrong kind makes the file something else than a report:
// the reader says which field, and never reads past what is there.
struct Reader {
  std::string& error;

  // Null when the field is missing or of another kind; a negative or fractional number is not
  // number_unsigned and fails here.
  const json* Member(const json& object, const char* name, json::value_t kind) {
    const auto found = object.find(name);
    if (found == object.end() || found->type() != kind) {
      if (error.empty()) error = std::string("no field \"") + name + "\" of the right kind";
      return nullptr;
    }
    return &*found;
  }

  std::string Text(const json& object, const char* name) {
    const json* value = Member(object, name, json::value_t::string);
    return value != nullptr ? value->get<std::string>() : std::string();
  }

  // Volts as a number, X1 levels as "high"/"low", null when not measured.
  std::optional<double> Reading(const json& step, const char* name, bool& level) {
    const auto found = step.find(name);
    // A missing reading is an error, but a null one is not: null means the step was not measured.
    if (found == step.end()) {
      if (error.empty()) error = std::string("a step has no \"") + name + "\"";
      return std::nullopt;
    }
    // A finite number is volts; "high" and "low" set `level` and give 1.0 and 0.0.
    if (found->is_number() && std::isfinite(found->get<double>())) return found->get<double>();
    if (found->is_string()) {
      const auto text = found->get<std::string>();
      level = true;
      if (text == "high" || text == "low") return text == "high" ? 1.0 : 0.0;
    }
    if (!found->is_null() && error.empty())
      error = std::string("a step's \"") + name + "\" is not a reading";
    return std::nullopt;
  }
};

std::string KeyOf(const json& step) {
  const auto test = step.find("test");
  const auto point = step.find("point");
  const auto setting = step.find("setting");
  // An empty key when any of the three is missing.
  if (test == step.end() || point == step.end() || setting == step.end()) return {};
  // dump() writes an object's members sorted by name: the same setting gives the same text.
  return test->dump() + "|" + point->dump() + "|" + setting->dump();
}

bool ReadStep(Reader& read, const json& step, EarlierStep& out) {
  if (!step.is_object()) {
    read.error = "a step is not an object";
    return false;
  }
  if (const json* number = read.Member(step, "number", json::value_t::number_unsigned)) {
    // Clamped to 1048576 before the cast, so a huge number cannot overflow int.
    out.number = static_cast<int>(std::min<std::uint64_t>(number->get<std::uint64_t>(), 1u << 20));
  }
  // Only the kind of "setting" is checked here; its contents go into the key.
  read.Member(step, "setting", json::value_t::object);
  out.testTitle = read.Text(step, "test_title");
  out.point = read.Text(step, "point");
  out.settingText = read.Text(step, "setting_text");
  out.outcome = read.Text(step, "outcome");
  out.measured = read.Reading(step, "measured", out.level);
  out.key = KeyOf(step);
  return read.error.empty();
}

std::string Differs(const char* what, const std::string& earlier, const std::string& now) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: прежде %2, теперь %3")),
             {Tr(what), earlier, now});
}

// Only pass and fail outcomes are compared; any other outcome name gives kNotCompared.
bool Judged(const std::string& outcome) {
  return outcome == "pass" || outcome == "fail";
}

ComparedStep CompareStep(const StepRecord& record, const EarlierStep* earlier) {
  ComparedStep compared;
  compared.earlier = earlier;
  // No earlier step: change is left at its default.
  if (earlier == nullptr) return compared;
  const std::string now = OutcomeName(record.outcome);
  if (!Judged(now) || !Judged(earlier->outcome) || !record.measured || !earlier->measured) {
    compared.change = StepChange::kNotCompared;
    return compared;
  }
  compared.change = StepChange::kSame;
  if (record.step->measure == Measure::kVolts) {
    compared.difference = *record.measured - *earlier->measured;
    // In whole millivolts, as typed: 1.12 against 1.10 is 0.02 V, not a hair more.
    const double moved = std::round(std::abs(*compared.difference) * 1000);
    // Example: tolerance 0.05 V gives a limit of 25 mV; 1.12 against 1.10 moved 20 mV, the same;
    // 1.13 against 1.10 moved 30 mV, kMoved.
    if (moved > std::round(record.step->tolerance * 1000 / 2)) {
      compared.change = StepChange::kMoved;
    }
  }
  // A changed verdict outranks a moved value.
  if (now != earlier->outcome) compared.change = StepChange::kVerdictChanged;
  return compared;
}

}  // namespace

bool ReadEarlierReport(std::string_view text, EarlierReport& earlier, std::string& error) {
  error.clear();
  // The size limit, 4 194 304 bytes, is checked before any parsing.
  if (text.size() > kLargestReport) {
    error = "the file is too large to be a report";
    return false;
  }
  // With exceptions off, bad or truncated JSON gives a discarded value instead of throwing.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    error = "not JSON, or cut short";
    return false;
  }
  Reader read{error};
  // A missing marker yields a null json, which never equals the expected string.
  if (!document.is_object() || document.value("report", json()) != "tolva-duzere bring-up") {
    error = "not a bring-up report of this program";
    return false;
  }
  earlier.date = read.Text(document, "date");
  earlier.version = read.Text(document, "program_version");
  if (const json* board = read.Member(document, "board", json::value_t::object)) {
    earlier.model = read.Text(*board, "model");
    if (const json* id = read.Member(*board, "hardware_id", json::value_t::number_unsigned)) {
      // Clamped to 255 before the cast, the range of a hardware id.
      earlier.hardwareId = static_cast<int>(std::min<std::uint64_t>(id->get<std::uint64_t>(), 255));
    }
    earlier.firmware = read.Text(*board, "firmware");
    earlier.bootLoader = read.Text(*board, "boot_loader");
  }
  if (const json* steps = read.Member(document, "steps", json::value_t::array)) {
    for (const json& step : *steps) {
      EarlierStep out;
      // Steps read before the bad one are kept, but the error makes the whole read fail.
      if (!ReadStep(read, step, out)) break;
      earlier.steps.push_back(std::move(out));
    }
  }
  return error.empty();
}

std::string StepKey(const StepRecord& record) {
  // The current step's key is built from its own JSON form, so it matches keys read back from a
  // saved report; the step number is left out of the key.
  return KeyOf(json::parse(StepJson(0, record), nullptr, false));
}

Comparison Compare(const BringUpReport& report) {
  Comparison comparison;
  const EarlierReport& earlier = *report.earlier;
  // Each earlier step pairs at most once: with duplicate keys, current and earlier steps pair in
  // the order they appear.
  std::vector<bool> paired(earlier.steps.size(), false);
  for (const StepRecord& record : report.steps) {
    const std::string key = StepKey(record);
    const EarlierStep* match = nullptr;
    for (std::size_t i = 0; i < earlier.steps.size() && match == nullptr; ++i) {
      if (!paired[i] && earlier.steps[i].key == key) {
        paired[i] = true;
        match = &earlier.steps[i];
      }
    }
    comparison.steps.push_back(CompareStep(record, match));
    // The bools add as 0 or 1.
    comparison.moved += comparison.steps.back().change == StepChange::kMoved;
    comparison.verdictChanged += comparison.steps.back().change == StepChange::kVerdictChanged;
  }
  for (std::size_t i = 0; i < earlier.steps.size(); ++i) {
    if (!paired[i]) comparison.onlyEarlier.push_back(&earlier.steps[i]);
  }
  const BoardIdentity& board = report.board;
  // The model line names the firmware too: the kind of board is its hardware id.
  if (earlier.hardwareId != board.info.HardwareId) {
    comparison.differences.push_back(Differs(
        QT_TRANSLATE_NOOP("ReportTexts", "другая модель платы"), earlier.model, board.model));
  } else if (earlier.firmware != FirmwareText(board.info) ||
             earlier.bootLoader != BootText(board.info)) {
    comparison.differences.push_back(
        Differs(QT_TRANSLATE_NOOP("ReportTexts", "другая прошивка"),
                earlier.firmware + " / " + earlier.bootLoader,
                FirmwareText(board.info) + " / " + BootText(board.info)));
  }
  if (earlier.version != report.version) {
    comparison.differences.push_back(
        Differs(QT_TRANSLATE_NOOP("ReportTexts", "другая версия программы"), earlier.version,
                report.version));
  }
  return comparison;
}

// kOnlyNow, and any value outside the enum, give "only_now".
const char* ChangeName(StepChange change) {
  switch (change) {
    case StepChange::kSame:
      return "same";
    case StepChange::kMoved:
      return "moved";
    case StepChange::kVerdictChanged:
      return "verdict_changed";
    case StepChange::kNotCompared:
      return "not_compared";
    case StepChange::kOnlyNow:
      break;
  }
  return "only_now";
}

}  // namespace tolva::protocol
