// The bring-up report as one HTML page with its style inside: it opens
// offline in any browser and prints on paper as it shows.

#include <string>
#include <utility>
#include <vector>

#include "protocol/bring_up_report.h"
#include "protocol/report_texts.h"
#include "protocol/test_signals.h"
#include "protocol/text_escape.h"

namespace tolva::protocol {

namespace {

// The style sheet travels inside the page. Row classes are the outcome names written by StepRow
// and WiringText, "finding-" plus the finding verdict from ConnectionText, and "verdict-" plus the
// verdict from SummaryText; a new outcome or verdict name needs a rule here to be coloured. The
// print rule keeps a table row from splitting across two pages.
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
    "tr.finding-problem td{background:#fdecea}tr.finding-warning td{background:#fff8e1}"
    ".verdict-pass{color:#1b5e20}.verdict-fail{color:#b71c1c}.verdict-incomplete{color:#8a6d00}"
    "table.facts{width:auto}table.facts th,table.facts td{border:none;background:none;"
    "padding:1px 12px 1px 0}"
    "@media print{body{margin:0}tr{break-inside:avoid}}";

// A value and its unit are not parted at the end of a line: the spaces of
// value cells are kept from breaking, which every renderer understands.
std::string Cell(const std::string& text, const char* cls = nullptr) {
  // Escaping comes first, so the entities put in below are not escaped a second time.
  std::string escaped = HtmlEscaped(text);
  // Only classes beginning with "num" keep their spaces, so "5.00 V" becomes "5.00&nbsp;V". The
  // search resumes at the replaced spot, and that works because "&nbsp;" holds no space itself.
  if (cls != nullptr && std::string_view(cls).substr(0, 3) == "num") {
    for (std::size_t at = escaped.find(' '); at != std::string::npos; at = escaped.find(' ', at)) {
      escaped.replace(at, 1, "&nbsp;");
    }
  }
  // Without a class the cell is a bare <td>; the class is written as given and not escaped.
  return std::string(cls ? std::string("<td class=\"") + cls + "\">" : "<td>") + escaped + "</td>";
}

// Each distinct tolerance reason once, numbered in order of first use.
std::size_t ReasonNumber(std::vector<std::string>& reasons, const std::string& reason) {
  // The search is linear and numbers start at 1. For reasons met in the order A, B, A, the result
  // is 1, 2, 1, and the list holds A and B.
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (reasons[i] == reason) return i + 1;
  }
  reasons.push_back(reason);
  return reasons.size();
}

// kSame gives an empty cell, so unchanged steps carry no mark at all. kOnlyNow leaves the switch
// and takes the text after it.
std::string ChangeText(StepChange change) {
  switch (change) {
    case StepChange::kSame:
      return "";
    case StepChange::kMoved:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "сдвинулось"));
    case StepChange::kVerdictChanged:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "оценка изменилась"));
    case StepChange::kNotCompared:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "не сравнивается"));
    case StepChange::kOnlyNow:
      break;
  }
  return Tr(QT_TRANSLATE_NOOP("ReportTexts", "новый шаг"));
}

// The earlier reading, the difference and the mark.
std::string ComparedCells(const ComparedStep& compared) {
  // The dash stands for a step the earlier report does not have. A judged earlier step shows its
  // reading, while a skipped or unreached one shows its outcome in words.
  std::string earlier = "—";
  if (const EarlierStep* step = compared.earlier) {
    const bool judged = step->outcome == "pass" || step->outcome == "fail";
    earlier = judged ? EarlierValueText(*step) : EarlierOutcomeText(*step);
  }
  const std::string difference = compared.difference ? SignedVolts(*compared.difference) : "";
  // Only a moved reading or a changed verdict gets the red "change" class; "not compared" and "new
  // step" are written plainly.
  const bool marked =
      compared.change == StepChange::kMoved || compared.change == StepChange::kVerdictChanged;
  return Cell(earlier, "num") + Cell(difference, "num") +
         Cell(ChangeText(compared.change), marked ? "change" : nullptr);
}

// The cells come in the order of StepHeadings: nine without a comparison, and twelve with the
// three comparison cells after the result. Adding a cell here needs a matching heading there, or
// the columns shift.
std::string StepRow(std::size_t number, const StepRecord& record, const ComparedStep* compared,
                    std::vector<std::string>& reasons) {
  const BringUpStep& step = *record.step;
  const char* outcome = OutcomeName(record.outcome);
  // An X1 level is either right or wrong, so its tolerance is a word rather than a ± value. Its
  // reason is numbered just the same.
  std::string tolerance = step.measure == Measure::kX1Level
                              ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "точно"))
                              : "± " + ValueText(step, step.tolerance);
  // The bracketed number points into the tolerance list under the table. It is assigned as rows
  // are built, so rows must be made in step order.
  tolerance += " [" + std::to_string(ReasonNumber(reasons, step.toleranceReason)) + "]";
  std::string row = std::string("<tr class=\"") + outcome + "\">";
  row += Cell(std::to_string(number), "num");
  row += Cell(TitleOf(step.page));
  row += Cell(step.instruction);
  row += Cell(step.point);
  row += Cell(ValueText(step, step.expected), "num");
  row += Cell(tolerance, "num");
  // A value the program read from the meter is marked; see the note under the table.
  row += Cell(
      record.measured ? ValueText(step, *record.measured) + (record.fromMeter ? " *" : "") : "—",
      "num");
  row += Cell(OutcomeText(record.outcome), "result");
  if (compared != nullptr) row += ComparedCells(*compared);
  // The suspects are shown only for a failed step; every other row leaves this cell empty.
  row += Cell(record.outcome == StepOutcome::kFail ? step.suspects : "");
  return row + "</tr>\n";
}

// Where the report was made and the board, as a table of two columns:
// browsers and the window's printing both lay that out alike.
std::string BoardList(const BringUpReport& report) {
  // Both the translated label and the value are escaped, because names and notes come from the
  // user or the board.
  const auto item = [](const char* name, const std::string& value) {
    return "<tr><th>" + HtmlEscaped(Tr(name)) + "</th><td>" + HtmlEscaped(value) + "</td></tr>";
  };
  const BoardIdentity& b = report.board;
  std::string program = "Tolva Duzere " + report.version;
  // Without a build date the line stays "Tolva Duzere" and the version.
  if (!report.buildDate.empty()) {
    program =
        Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1, сборка %2")), {program, report.buildDate});
  }
  std::string list =
      "<table class=\"facts\">" + item(QT_TRANSLATE_NOOP("ReportTexts", "Дата"), report.date) +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Программа"), program) +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Система"), report.system) +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Порт"), b.port + " (" + b.transport + ")") +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Модель"), b.model) +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Код аппаратуры"), std::to_string(b.info.HardwareId)) +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Прошивка"), FirmwareText(b.info)) +
      item(QT_TRANSLATE_NOOP("ReportTexts", "Загрузчик"), BootText(b.info));
  // The note and the meter rows appear only when they have text; the other rows always appear,
  // even when empty.
  if (!report.note.empty()) list += item(QT_TRANSLATE_NOOP("ReportTexts", "Заметка"), report.note);
  if (!report.meter.empty()) {
    list += item(QT_TRANSLATE_NOOP("ReportTexts", "Мультиметр"),
                 Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1, показания прочитаны программой")),
                     {report.meter}));
  }
  return list + "</table>\n";
}

std::string SummaryText(const BringUpReport& report) {
  // The verdict word becomes the class suffix that kStyle colours, such as verdict-fail.
  const std::string verdict = Verdict(Summarize(report));
  return "<p class=\"verdict-" + verdict + "\"><b>" + HtmlEscaped(VerdictLine(report)) + "</b> — " +
         HtmlEscaped(CountsLine(report)) + "</p>\n";
}

// Every column gets its share of the width: on paper the columns would
// otherwise share it alike and the words would break after every letter.
std::string StepHeadings(bool compared) {
  // Without a comparison the nine shares add up to 100 percent of the width. The three comparison
  // columns carry 0 alone, which drops them.
  struct Heading {
    const char* name;
    int alone;     // percent of the width without a comparison
    int compared;  // and with one; 0: not shown
  };
  static constexpr Heading kHeadings[] = {
      {"#", 3, 2},
      {QT_TRANSLATE_NOOP("ReportTexts", "Тест"), 10, 9},
      {QT_TRANSLATE_NOOP("ReportTexts", "Шаг"), 24, 13},
      {QT_TRANSLATE_NOOP("ReportTexts", "Точка"), 6, 5},
      {QT_TRANSLATE_NOOP("ReportTexts", "Ожидается"), 8, 7},
      {QT_TRANSLATE_NOOP("ReportTexts", "Допуск"), 9, 7},
      {QT_TRANSLATE_NOOP("ReportTexts", "Измерено"), 8, 7},
      {QT_TRANSLATE_NOOP("ReportTexts", "Итог"), 9, 10},
      {QT_TRANSLATE_NOOP("ReportTexts", "Прежде"), 0, 8},
      {QT_TRANSLATE_NOOP("ReportTexts", "Разница"), 0, 7},
      {QT_TRANSLATE_NOOP("ReportTexts", "Изменение"), 0, 12},
      {QT_TRANSLATE_NOOP("ReportTexts", "Проверьте"), 23, 12},
  };

  std::string row = "<tr>";
  // The headings must keep the order of StepRow's cells, including where the comparison columns
  // sit, between the result and "check".
  for (const Heading& h : kHeadings) {
    const int percent = compared ? h.compared : h.alone;
    if (percent == 0) continue;
    row += "<th width=\"" + std::to_string(percent) + "%\">" + HtmlEscaped(Tr(h.name)) + "</th>";
  }
  return row + "</tr>\n";
}

// What the earlier report was, what differs, and the steps it alone has.
std::string ComparisonText(const BringUpReport& report, const Comparison& comparison) {
  // This is called only when a comparison was made, and that happens only when report.earlier is
  // set.
  const EarlierReport& earlier = *report.earlier;
  const std::string about =
      Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                               "%1 — %2, %3, Tolva Duzere %4; сдвинулись больше чем на половину "
                               "допуска: %5, с другой оценкой: %6.")),
          {earlier.file, earlier.date, earlier.model, earlier.version,
           std::to_string(comparison.moved), std::to_string(comparison.verdictChanged)});
  std::string html =
      "<h2>" + HtmlEscaped(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Сравнение с прежним отчётом"))) +
      "</h2>\n<p>" + HtmlEscaped(about) + "</p>\n";
  for (const auto& difference : comparison.differences) {
    html += "<p class=\"change\">" + HtmlEscaped(difference) + "</p>\n";
  }
  // When every earlier step was paired, the section ends here and no empty list heading is
  // written.
  if (comparison.onlyEarlier.empty()) return html;
  html += "<p>" +
          HtmlEscaped(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                           "Шаги, которые есть только в прежнем "
                                           "отчёте:"))) +
          "</p>\n<ul>\n";
  // Each unpaired earlier step is shown as "test: setting, point — reading (outcome)", from the
  // texts saved in the earlier report.
  for (const EarlierStep* step : comparison.onlyEarlier) {
    html += "<li>" +
            HtmlEscaped(step->testTitle + ": " + step->settingText + ", " + step->point + " — " +
                        EarlierValueText(*step) + " (" + EarlierOutcomeText(*step) + ")") +
            "</li>\n";
  }
  return html + "</ul>\n";
}

// What the connection doctor found on the computer, when it looked.
std::string ConnectionText(const BringUpReport& report) {
  // A report without a connection check gets no section at all.
  if (report.connection.empty()) return {};
  const auto cell = [](const std::string& text) {
    std::string html = HtmlEscaped(text);
    // Escaping happens before the line breaks are turned into <br>, so the tags survive. The
    // search then skips the four characters of "<br>": "a\nb" becomes "a<br>b".
    for (std::size_t at = 0; (at = html.find('\n', at)) != std::string::npos; at += 4) {
      html.replace(at, 1, "<br>");
    }
    return "<td>" + html + "</td>";
  };
  std::string html = "<h2>" +
                     HtmlEscaped(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Подключение к компьютеру"))) +
                     "</h2>\n<table class=\"connection\" width=\"100%\">\n<tr>";
  // The four column shares add up to 100 percent.
  for (const auto& [name, percent] :
       {std::pair{QT_TRANSLATE_NOOP("ReportTexts", "Итог"), 10},
        std::pair{QT_TRANSLATE_NOOP("ReportTexts", "Проверка"), 20},
        std::pair{QT_TRANSLATE_NOOP("ReportTexts", "Найдено"), 35},
        std::pair{QT_TRANSLATE_NOOP("ReportTexts", "Как исправить"), 35}}) {
    html += "<th width=\"" + std::to_string(percent) + "%\">" + HtmlEscaped(Tr(name)) + "</th>";
  }
  html += "</tr>\n";
  for (const auto& f : report.connection) {
    std::string found = f.found;
    // Each piece of evidence goes on its own line under what was found; the cell lambda turns
    // those lines into breaks.
    for (const auto& item : f.evidence) found += "\n" + item;
    html += std::string("<tr class=\"finding-") + FindingVerdictName(f.verdict) + "\">" +
            cell(FindingVerdictText(f.verdict)) + cell(f.check) + cell(found) + cell(f.fix) +
            "</tr>\n";
  }
  return html + "</table>\n";
}

// The wiring check's points, when it was chosen.
std::string WiringText(const BringUpReport& report) {
  // With no wiring check chosen, the section is left out.
  if (report.wiring.empty()) return {};
  std::string html =
      "<h2>" + HtmlEscaped(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Монтаж: провод от входа X1"))) +
      "</h2>\n<table class=\"wiring\" width=\"100%\">\n<tr>";
  for (const char* name :
       {QT_TRANSLATE_NOOP("ReportTexts", "№"), QT_TRANSLATE_NOOP("ReportTexts", "Точка"),
        QT_TRANSLATE_NOOP("ReportTexts", "Сигнал"), QT_TRANSLATE_NOOP("ReportTexts", "Найдено"),
        QT_TRANSLATE_NOOP("ReportTexts", "Результат"),
        QT_TRANSLATE_NOOP("ReportTexts", "Оценка")}) {
    html += "<th>" + HtmlEscaped(Tr(name)) + "</th>";
  }
  html += "</tr>\n";
  for (std::size_t i = 0; i < report.wiring.size(); ++i) {
    const WiringRecord& r = report.wiring[i];
    html += std::string("<tr class=\"") + OutcomeName(r.outcome) + "\">" +
            Cell(std::to_string(i + 1), "num") + Cell(r.point.Name()) +
            Cell(std::string(SignalName(r.point.signal))) +
            Cell(r.found ? ProbeFindingText(*r.found) : "—") +
            Cell(OutcomeText(r.outcome), "result") + Cell(r.words) + "</tr>\n";
  }
  return html + "</table>\n";
}

// The steps of the six tests with the reasons for their tolerances; a
// report of the wiring check alone has none.
std::string StepsText(const BringUpReport& report, const std::optional<Comparison>& comparison) {
  // The steps section is skipped only for a report of the wiring check alone. With neither steps
  // nor wiring points it is still written, with an empty table.
  if (report.steps.empty() && !report.wiring.empty()) return {};
  std::vector<std::string> reasons;
  std::string rows;
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    // comparison->steps holds one entry per step of the walk, in its order, so the same index
    // pairs a record with its comparison.
    rows += StepRow(i + 1, report.steps[i], comparison ? &comparison->steps[i] : nullptr, reasons);
  }
  // The rows are built before this, because building them fills `reasons`, which the tolerance
  // list below needs. The meter footnote appears only when a meter was used, matching the "*"
  // marks.
  std::string html =
      "<h2>" + HtmlEscaped(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Шаги"))) +
      "</h2>\n<table class=\"steps\" width=\"100%\">\n" + StepHeadings(comparison.has_value()) +
      rows + "</table>\n" +
      (report.meter.empty() ? std::string()
                            : "<p>* " +
                                  HtmlEscaped(Tr(QT_TRANSLATE_NOOP(
                                      "ReportTexts", "прочитано с мультиметра программой"))) +
                                  "</p>\n") +
      "<h2>" + HtmlEscaped(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Допуски"))) + "</h2>\n<ol>\n";
  // The <ol> numbers from 1 in the order reasons were first met, which matches the bracketed
  // numbers in the rows.
  for (const auto& reason : reasons) html += "<li>" + HtmlEscaped(reason) + "</li>\n";
  return html + "</ol>\n";
}

}  // namespace

// The comparison is made once and shared by the comparison section and the step rows. The sections
// follow in a fixed order: board facts, summary, comparison, steps, wiring, connection.
std::string ReportHtml(const BringUpReport& report) {
  std::optional<Comparison> comparison;
  if (report.earlier) comparison = Compare(report);
  const std::string title =
      Tr(QT_TRANSLATE_NOOP("ReportTexts", "Отчёт о наладке программатора Norvalis-Tolva"));
  // The language code itself goes through the catalogue, so a translated interface labels the page
  // with the code its translation gives.
  return "<!DOCTYPE html>\n<html lang=\"" + Tr(QT_TRANSLATE_NOOP("ReportTexts", "ru")) +
         "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscaped(title) + " " +
         HtmlEscaped(report.date) + "</title>\n<style>" + kStyle +
         "</style>\n</head>\n<body>\n<h1>" + HtmlEscaped(title) + "</h1>\n" + BoardList(report) +
         SummaryText(report) + (comparison ? ComparisonText(report, *comparison) : std::string()) +
         StepsText(report, comparison) + WiringText(report) + ConnectionText(report) +
         "</body>\n</html>\n";
}

}  // namespace tolva::protocol
