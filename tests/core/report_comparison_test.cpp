// A walk compared with an earlier report read back from its own JSON: the
// marks a builder looks for (a reading that drifted, a verdict that changed,
// steps one side lacks, another board) and files that are not reports.

#include <gtest/gtest.h>

#include <string>

#include "protocol/bring_up_report.h"
#include "protocol/bring_up_walk.h"
#include "protocol/comparison_lines.h"
#include "protocol/english_texts.h"

namespace tolva::protocol {
namespace {

// The Vcc test's four steps as measured: TP1 5 V, TP4 2.04 V, TP1 2.7 V, TP4 1.1 V.
BringUpReport Walk(std::vector<std::optional<double>> readings, int hardwareId = 1) {
  // The board fields differ only when hardwareId is not 1, which is how the "another board" case
  // gets exactly one difference.
  BringUpReport report;
  report.version = "0.1.0.0";
  report.board.model = hardwareId == 1 ? "Norvalis-Tolva 1.2.3" : "Other";
  report.board.info.HardwareId = static_cast<std::uint8_t>(hardwareId);
  report.board.info.FirmwareVersion = 0x0102;
  report.board.info.FirmwareBuild = 3;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    // Each step starts out skipped with no reading, and JudgeStep sets the outcome and measurement
    // only for readings that are present. at(i) requires at least as many steps as readings, and
    // the five-reading case relies on a fifth step.
    StepRecord record{&BringUpSteps().at(i), StepOutcome::kSkipped, std::nullopt};
    if (readings[i]) JudgeStep(record, *readings[i]);
    report.steps.push_back(record);
  }
  return report;
}

// The earlier report is read back from its own JSON, as a saved file would be, and then attached
// to the current walk.
BringUpReport Compared(BringUpReport now, const BringUpReport& before) {
  EarlierReport earlier;
  std::string error;
  EXPECT_TRUE(ReadEarlierReport(ReportJson(before), earlier, error)) << error;
  now.earlier = earlier;
  return now;
}

// Each change name is followed by a space, so the expected strings end with one.
std::string Changes(const Comparison& comparison) {
  std::string names;
  for (const auto& step : comparison.steps) names += std::string(ChangeName(step.change)) + " ";
  return names;
}

TEST(ReportComparison, MarksWhatABuilderLooksFor) {
  const BringUpReport good = Walk({5.0, 2.04, 2.7, 1.1});
  struct Case {
    const char* name;
    BringUpReport now;
    BringUpReport before;
    const char* changes;
    std::size_t onlyEarlier;
    std::size_t differences;
  };
  // "a drifted reading" is moved at TP4 2.08 against 2.04 but same at 1.12 against 1.1. Fewer
  // readings now leave the later steps only in the earlier report: 2 against 4. Extra readings now
  // give only_now. A different board is reported once under differences.
  const Case cases[] = {
      {"same board, all in tolerance", Walk({5.02, 2.05, 2.69, 1.1}), good, "same same same same ",
       0, 0},
      // ± 0.06 V at TP4 (5 V): 0.04 V is more than half; ± 0.04 V at TP4 (2.7 V): 0.02 V is not.
      {"a drifted reading", Walk({5.0, 2.08, 2.7, 1.12}), good, "same moved same same ", 0, 0},
      {"a changed verdict", Walk({5.0, 2.3, 2.7, 1.1}), good, "same verdict_changed same same ", 0,
       0},
      {"a step skipped now", Walk({5.0, std::nullopt, 2.7, 1.1}), good,
       "same not_compared same same ", 0, 0},
      {"steps only now", Walk({5.0, 2.04, 2.7, 1.1, 5.0}), good, "same same same same only_now ", 0,
       0},
      {"steps only earlier", Walk({5.0, 2.04}), good, "same same ", 2, 0},
      {"another board", Walk({5.0, 2.04, 2.7, 1.1}, 2), good, "same same same same ", 0, 1},
  };
  for (const Case& c : cases) {
    const BringUpReport report = Compared(c.now, c.before);
    const Comparison comparison = Compare(report);
    EXPECT_EQ(Changes(comparison), c.changes) << c.name;
    EXPECT_EQ(comparison.onlyEarlier.size(), c.onlyEarlier) << c.name;
    EXPECT_EQ(comparison.differences.size(), c.differences) << c.name;
    // Every report with a comparison is still one JSON document the reader takes back.
    EarlierReport again;
    std::string error;
    EXPECT_TRUE(ReadEarlierReport(ReportJson(report), again, error)) << c.name << ": " << error;
  }
}

// In the English of the command line, whose texts the scripts read.
TEST(ReportComparison, TheReportCarriesTheComparison) {
  // The translator is global, so it is reset to nullptr at the end and later tests do not inherit
  // English texts.
  UseTranslator(&EnglishTexts());
  // Step 2 goes from 2.04 pass to 2.30 fail, a difference of 0.26, and step 4 exists only in the
  // earlier report. JSON gives three decimals, while the HTML and the lines give two.
  const BringUpReport report = Compared(Walk({5.0, 2.3, 2.7}), Walk({5.0, 2.04, 2.7, 1.1}));
  const std::string json = ReportJson(report);
  EXPECT_NE(json.find("\"earlier\":{\"number\":2,\"measured\":2.040,\"outcome\":\"pass\","
                      "\"difference\":0.260,\"change\":\"verdict_changed\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"only_earlier\":[\n{\"number\":4,"), std::string::npos) << json;
  const std::string html = ReportHtml(report);
  EXPECT_NE(html.find("<th width=\"8%\">Earlier</th><th width=\"7%\">Difference</th>"),
            std::string::npos);
  EXPECT_NE(html.find("<td class=\"num\">2.04&nbsp;V</td><td class=\"num\">+0.26</td>"
                      "<td class=\"change\">verdict changed</td>"),
            std::string::npos);
  const auto lines = ComparisonLines(report);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "[2] TP4, Vcc 5.00 V: 2.04 V (pass) then, 2.30 V (fail) now, +0.26 V: "
            "verdict changed");
  // Moved 0, verdict changed 1 (step 2), only earlier 1 (step 4), only now 0: the summary counts
  // each kind of change.
  EXPECT_EQ(lines.back(), "comparison: 0 moved, 1 verdict changed, 1 only earlier, 0 only now");
  UseTranslator(nullptr);
}

TEST(ReportComparison, FilesThatAreNotReportsAreRefused) {
  const std::string good = ReportJson(Walk({5.0, 2.04}));
  // Replaces only the first occurrence, and the searched text must be in the good report.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each reason is checked as a substring of the error. A negative step number is refused, and
  // renaming "board" leaves the report with no board.
  const Case cases[] = {
      {"empty", "", "not JSON"},
      {"truncated", good.substr(0, good.size() / 2), "not JSON"},
      {"another document", "{\"name\":\"package\"}", "not a bring-up report"},
      {"an array", "[1,2]", "not a bring-up report"},
      {"a step of the wrong kind", replaced("{\"number\":1,", "7,{\"number\":1,"),
       "a step is not an object"},
      {"a reading that is not one", replaced("\"measured\":5.000", "\"measured\":true"),
       "is not a reading"},
      {"a number of the wrong kind", replaced("\"number\":1,", "\"number\":-1,"), "\"number\""},
      {"no board", replaced("\"board\":", "\"boards\":"), "\"board\""},
  };
  for (const Case& c : cases) {
    EarlierReport earlier;
    std::string error;
    EXPECT_FALSE(ReadEarlierReport(c.text, earlier, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace tolva::protocol
