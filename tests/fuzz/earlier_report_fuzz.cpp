// Any bytes as an earlier report to compare with: read as one or refused
// with a reason, and whatever was read compares with a walk without a
// fault; the comparison is one JSON document again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/bring_up_report.h"
#include "protocol/comparison_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolva::protocol;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EarlierReport earlier;
  std::string error;
  const bool read = ReadEarlierReport(text, earlier, error);
  if (read != error.empty()) __builtin_trap();
  if (!read) return 0;
  BringUpReport report;
  for (const auto& step : BringUpSteps()) {
    report.steps.push_back({&step, StepOutcome::kPass, step.expected});
  }
  report.earlier = earlier;
  EarlierReport again;
  if (!ReadEarlierReport(ReportJson(report), again, error)) __builtin_trap();
  ReportHtml(report);
  ComparisonLines(report);
  return 0;
}
