#include "protocol/comparison_lines.h"

namespace tolva::protocol {

namespace {

std::string StepName(std::size_t number, const StepRecord& record) {
  return "[" + std::to_string(number) + "] " + record.step->point + ", " +
         SettingText(*record.step);
}

std::string MarkedLine(std::size_t number, const StepRecord& record, const ComparedStep& compared) {
  std::string line = StepName(number, record) + ": " + EarlierValueText(*compared.earlier) + " (" +
                     compared.earlier->outcome + ") then, " +
                     (record.measured ? ValueText(*record.step, *record.measured) : "—") + " (" +
                     OutcomeName(record.outcome) + ") now";
  if (compared.difference) {
    line += ", " + std::string(*compared.difference > 0 ? "+" : "") +
            FormatVolts(*compared.difference, '.') + " V";
  }
  return line + (compared.change == StepChange::kMoved ? ": moved" : ": verdict changed");
}

}  // namespace

std::vector<std::string> ComparisonLines(const BringUpReport& report) {
  const Comparison comparison = Compare(report);
  const EarlierReport& earlier = *report.earlier;
  std::vector<std::string> lines{"compared with " + earlier.file + " (" + earlier.date + ")"};
  for (const auto& difference : comparison.differences) lines.push_back("differs: " + difference);
  int onlyNow = 0;
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    const ComparedStep& compared = comparison.steps[i];
    if (compared.change == StepChange::kMoved || compared.change == StepChange::kVerdictChanged) {
      lines.push_back(MarkedLine(i + 1, report.steps[i], compared));
    } else if (compared.change == StepChange::kOnlyNow) {
      ++onlyNow;
      lines.push_back(StepName(i + 1, report.steps[i]) + ": only in this report");
    }
  }
  for (const EarlierStep* step : comparison.onlyEarlier) {
    lines.push_back(step->point + ", " + step->settingText + ": only in the earlier report");
  }
  lines.push_back("comparison: " + std::to_string(comparison.moved) + " moved, " +
                  std::to_string(comparison.verdictChanged) + " verdict changed, " +
                  std::to_string(comparison.onlyEarlier.size()) + " only earlier, " +
                  std::to_string(onlyNow) + " only now");
  return lines;
}

}  // namespace tolva::protocol
