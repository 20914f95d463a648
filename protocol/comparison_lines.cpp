/*
 * Builds the lines shown at the end of a walk when the report carries an earlier one. Compare
 * supplies the board differences, a change for each step, the steps only the earlier report has,
 * and two counts. ComparisonLines turns these into a heading, one line per difference, one line
 * per moved, re-judged or new step, one line per earlier-only step, and a closing tally. StepName
 * and MarkedLine format a single step.
 */
#include "protocol/comparison_lines.h"

#include "protocol/report_texts.h"

namespace tolva::protocol {

namespace {

// The caller numbers steps from 1, so the third step starts with "[3] ", followed by its point and
// its setting text.
std::string StepName(std::size_t number, const StepRecord& record) {
  return "[" + std::to_string(number) + "] " + record.step->point + ", " +
         SettingText(*record.step);
}

// When the step has no measurement, its current value shows as a dash. The signed difference in
// volts is appended only when Compare gave one. The last field says moved for kMoved; any other
// change reads as a changed verdict.
std::string MarkedLine(std::size_t number, const StepRecord& record, const ComparedStep& compared) {
  const std::string difference =
      compared.difference ? ", " + SignedVolts(*compared.difference) + " V" : "";
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: прежде %2 (%3), теперь %4 (%5)%6: %7")),
             {StepName(number, record), EarlierValueText(*compared.earlier),
              EarlierOutcomeText(*compared.earlier),
              record.measured ? ValueText(*record.step, *record.measured) : "—",
              OutcomeText(record.outcome), difference,
              compared.change == StepChange::kMoved
                  ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "сдвинулось"))
                  : Tr(QT_TRANSLATE_NOOP("ReportTexts", "оценка изменилась"))});
}

}  // namespace

std::vector<std::string> ComparisonLines(const BringUpReport& report) {
  const Comparison comparison = Compare(report);
  const EarlierReport& earlier = *report.earlier;
  std::vector<std::string> lines{Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "сравнение с %1 (%2)")),
                                     {earlier.file, earlier.date})};
  for (const auto& difference : comparison.differences) {
    lines.push_back(Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "отличие: %1")), {difference}));
  }
  // The moved and re-judged counts come from Compare, but the only-now count is tallied here while
  // lines are built.
  int onlyNow = 0;
  // comparison.steps is indexed alongside report.steps, so it must hold at least as many entries.
  // Unchanged steps add no line.
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    const ComparedStep& compared = comparison.steps[i];
    if (compared.change == StepChange::kMoved || compared.change == StepChange::kVerdictChanged) {
      lines.push_back(MarkedLine(i + 1, report.steps[i], compared));
    } else if (compared.change == StepChange::kOnlyNow) {
      ++onlyNow;
      lines.push_back(Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: только в этом отчёте")),
                          {StepName(i + 1, report.steps[i])}));
    }
  }
  for (const EarlierStep* step : comparison.onlyEarlier) {
    lines.push_back(Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1, %2: только в прежнем отчёте")),
                        {step->point, step->settingText}));
  }
  lines.push_back(Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                           "сравнение: сдвинулись %1, оценка изменилась %2, "
                                           "только прежде %3, только теперь %4")),
                      {std::to_string(comparison.moved), std::to_string(comparison.verdictChanged),
                       std::to_string(comparison.onlyEarlier.size()), std::to_string(onlyNow)}));
  return lines;
}

}  // namespace tolva::protocol
