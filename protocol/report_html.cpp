// The bring-up report as one HTML page with its style inside: it opens
// offline in any browser and prints on paper as it shows.

#include <string>
#include <vector>

#include "protocol/bring_up_report.h"
#include "protocol/text_escape.h"

namespace tolva::protocol {

namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{border:1px solid #999;padding:3px 6px;text-align:left;vertical-align:top}"
    "th{background:#eee}td.num{text-align:right}"
    "tr.pass td.result{color:#1b5e20;font-weight:bold}"
    "tr.fail td{background:#fdecea}tr.fail td.result{color:#b71c1c;font-weight:bold}"
    "tr.skipped td,tr.not_reached td{color:#777}"
    "td.change,p.change{color:#b71c1c;font-weight:bold}"
    ".verdict-pass{color:#1b5e20}.verdict-fail{color:#b71c1c}.verdict-incomplete{color:#8a6d00}"
    "table.facts{width:auto}table.facts th,table.facts td{border:none;background:none;"
    "padding:1px 12px 1px 0}"
    "@media print{body{margin:0}tr{break-inside:avoid}}";

// A value and its unit are not parted at the end of a line: the spaces of
// value cells are kept from breaking, which every renderer understands.
std::string Cell(const std::string& text, const char* cls = nullptr) {
  std::string escaped = HtmlEscaped(text);
  if (cls != nullptr && std::string_view(cls).substr(0, 3) == "num") {
    for (std::size_t at = escaped.find(' '); at != std::string::npos; at = escaped.find(' ', at)) {
      escaped.replace(at, 1, "&nbsp;");
    }
  }
  return std::string(cls ? std::string("<td class=\"") + cls + "\">" : "<td>") + escaped + "</td>";
}

// Each distinct tolerance reason once, numbered in order of first use.
std::size_t ReasonNumber(std::vector<std::string>& reasons, const std::string& reason) {
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (reasons[i] == reason) return i + 1;
  }
  reasons.push_back(reason);
  return reasons.size();
}

const char* ChangeText(StepChange change) {
  switch (change) {
    case StepChange::kSame:
      return "";
    case StepChange::kMoved:
      return "moved";
    case StepChange::kVerdictChanged:
      return "verdict changed";
    case StepChange::kNotCompared:
      return "not compared";
    case StepChange::kOnlyNow:
      break;
  }
  return "new step";
}

// The earlier reading, the difference and the mark.
std::string ComparedCells(const ComparedStep& compared) {
  std::string earlier = compared.earlier ? EarlierValueText(*compared.earlier) : "—";
  if (compared.earlier != nullptr && compared.earlier->outcome != "pass" &&
      compared.earlier->outcome != "fail") {
    earlier = compared.earlier->outcome == "skipped" ? "skipped" : "not reached";
  }
  std::string difference;
  if (compared.difference) {
    difference = (*compared.difference > 0 ? "+" : "") + FormatVolts(*compared.difference, '.');
  }
  const bool marked =
      compared.change == StepChange::kMoved || compared.change == StepChange::kVerdictChanged;
  return Cell(earlier, "num") + Cell(difference, "num") +
         Cell(ChangeText(compared.change), marked ? "num change" : "num");
}

std::string StepRow(std::size_t number, const StepRecord& record, const ComparedStep* compared,
                    std::vector<std::string>& reasons) {
  const BringUpStep& step = *record.step;
  const char* outcome = OutcomeName(record.outcome);
  std::string tolerance =
      step.measure == Measure::kX1Level ? "exact" : "± " + ValueText(step, step.tolerance);
  tolerance += " [" + std::to_string(ReasonNumber(reasons, step.toleranceReason)) + "]";
  std::string row = std::string("<tr class=\"") + outcome + "\">";
  row += Cell(std::to_string(number), "num");
  row += Cell(std::string(TestOf(step.page).title));
  row += Cell(step.instruction);
  row += Cell(step.point);
  row += Cell(ValueText(step, step.expected), "num");
  row += Cell(tolerance, "num");
  row += Cell(record.measured ? ValueText(step, *record.measured) : "—", "num");
  row += Cell(outcome, "result");
  if (compared != nullptr) row += ComparedCells(*compared);
  row += Cell(record.outcome == StepOutcome::kFail ? step.suspects : "");
  return row + "</tr>\n";
}

// Where the report was made and the board, as a table of two columns:
// browsers and the window's printing both lay that out alike.
std::string BoardList(const BringUpReport& report) {
  const auto item = [](const char* name, const std::string& value) {
    return std::string("<tr><th>") + name + "</th><td>" + HtmlEscaped(value) + "</td></tr>";
  };
  const BoardIdentity& b = report.board;
  std::string program = "Tolva Duzere " + report.version;
  if (!report.buildDate.empty()) program += ", built " + report.buildDate;
  std::string list = "<table class=\"facts\">" + item("Date", report.date) +
                     item("Program", program) + item("System", report.system) +
                     item("Port", b.port + " (" + b.transport + ")") + item("Model", b.model) +
                     item("Hardware id", std::to_string(b.info.HardwareId)) +
                     item("Firmware", FirmwareText(b.info)) + item("Boot loader", BootText(b.info));
  if (!report.note.empty()) list += item("Note", report.note);
  return list + "</table>\n";
}

const char* EndText(WalkEnd end) {
  switch (end) {
    case WalkEnd::kCompleted:
      return "every step was offered";
    case WalkEnd::kStopped:
      return "stopped by the user";
    case WalkEnd::kInputEnded:
      return "the input ended before the last step";
    case WalkEnd::kInterrupted:
      return "interrupted";
    case WalkEnd::kLinkLost:
      break;
  }
  return "the board stopped answering";
}

std::string SummaryText(const BringUpReport& report) {
  const ReportSummary s = Summarize(report);
  const std::string verdict = Verdict(s);
  return "<p class=\"verdict-" + verdict + "\"><b>Verdict: " + verdict + "</b> — " +
         std::to_string(s.passed) + " passed, " + std::to_string(s.failed) + " failed, " +
         std::to_string(s.skipped) + " skipped, " + std::to_string(s.notReached) +
         " not reached; " + EndText(report.end) + ".</p>\n";
}

// Every column gets its share of the width: on paper the columns would
// otherwise share it alike and the words would break after every letter.
std::string StepHeadings(bool compared) {
  struct Heading {
    const char* name;
    int alone;     // percent of the width without a comparison
    int compared;  // and with one; 0: not shown
  };
  static constexpr Heading kHeadings[] = {
      {"#", 3, 2},        {"Test", 10, 7},      {"Step", 25, 15},   {"Point", 5, 5},
      {"Expected", 8, 7}, {"Tolerance", 9, 8},  {"Measured", 8, 7}, {"Result", 9, 8},
      {"Earlier", 0, 7},  {"Difference", 0, 7}, {"Change", 0, 16},  {"Check", 23, 11},
  };
  std::string row = "<tr>";
  for (const Heading& h : kHeadings) {
    const int percent = compared ? h.compared : h.alone;
    if (percent == 0) continue;
    row += "<th width=\"" + std::to_string(percent) + "%\">" + h.name + "</th>";
  }
  return row + "</tr>\n";
}

// What the earlier report was, what differs, and the steps it alone has.
std::string ComparisonText(const BringUpReport& report, const Comparison& comparison) {
  const EarlierReport& earlier = *report.earlier;
  std::string html = "<h2>Compared with</h2>\n<p>" + HtmlEscaped(earlier.file) + " — " +
                     HtmlEscaped(earlier.date) + ", " + HtmlEscaped(earlier.model) +
                     ", Tolva Duzere " + HtmlEscaped(earlier.version) + "; " +
                     std::to_string(comparison.moved) + " moved by more than half the tolerance, " +
                     std::to_string(comparison.verdictChanged) + " with another verdict.</p>\n";
  for (const auto& difference : comparison.differences) {
    html += "<p class=\"change\">" + HtmlEscaped(difference) + "</p>\n";
  }
  if (comparison.onlyEarlier.empty()) return html;
  html += "<p>Steps only in the earlier report:</p>\n<ul>\n";
  for (const EarlierStep* step : comparison.onlyEarlier) {
    html += "<li>" +
            HtmlEscaped(step->testTitle + ": " + step->settingText + ", " + step->point + " — " +
                        EarlierValueText(*step) + " (" + step->outcome + ")") +
            "</li>\n";
  }
  return html + "</ul>\n";
}

}  // namespace

std::string ReportHtml(const BringUpReport& report) {
  std::optional<Comparison> comparison;
  if (report.earlier) comparison = Compare(report);
  std::vector<std::string> reasons;
  std::string rows;
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    rows += StepRow(i + 1, report.steps[i], comparison ? &comparison->steps[i] : nullptr, reasons);
  }
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Tolva Duzere bring-up report " +
      HtmlEscaped(report.date) + "</title>\n<style>" + kStyle +
      "</style>\n</head>\n<body>\n<h1>Norvalis-Tolva bring-up report</h1>\n" + BoardList(report) +
      SummaryText(report) + (comparison ? ComparisonText(report, *comparison) : std::string()) +
      "<h2>Steps</h2>\n<table class=\"steps\" width=\"100%\">\n" +
      StepHeadings(comparison.has_value()) + rows + "</table>\n<h2>Tolerances</h2>\n<ol>\n";
  for (const auto& reason : reasons) html += "<li>" + HtmlEscaped(reason) + "</li>\n";
  return html + "</ol>\n</body>\n</html>\n";
}

}  // namespace tolva::protocol
