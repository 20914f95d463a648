// The bring-up report: its verdict never calls an unmeasured board good,
// and outside text (a port name) cannot break the JSON or the HTML page.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "protocol/bring_up_report.h"
#include "protocol/test_bench.h"
#include "protocol/text_escape.h"

namespace tolva::protocol {
namespace {

BringUpReport ReportOf(std::initializer_list<StepOutcome> outcomes) {
  BringUpReport report;
  std::size_t i = 0;
  for (const StepOutcome outcome : outcomes) {
    report.steps.push_back({&BringUpSteps().at(i++), outcome, std::nullopt});
  }
  return report;
}

TEST(BringUpReport, VerdictNeedsEveryStepMeasuredAndWithin) {
  using O = StepOutcome;
  struct Case {
    std::initializer_list<StepOutcome> outcomes;
    const char* verdict;
  };
  for (const Case& c :
       {Case{{O::kPass, O::kPass}, "pass"}, Case{{O::kPass, O::kFail, O::kSkipped}, "fail"},
        Case{{O::kPass, O::kSkipped}, "incomplete"}, Case{{O::kPass, O::kNotReached}, "incomplete"},
        Case{{O::kSkipped}, "incomplete"}, Case{{}, "incomplete"}}) {
    EXPECT_STREQ(Verdict(Summarize(ReportOf(c.outcomes))), c.verdict);
  }
}

// The window runs with the user's locale, where the decimal separator may
// be a comma: the report's numbers are written with a point all the same,
// and the texts shown take the separator they are asked for. The test
// scripts generate these locales.
TEST(BringUpReport, NumbersKeepTheirPointInEveryLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
#ifdef _WIN32
  const char* const locales[] = {"C"};  // the Windows programs keep the C locale
#else
  const char* const locales[] = {"C.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"};
#endif
  for (const char* locale : locales) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale << " is not generated";
    BringUpReport report = ReportOf({StepOutcome::kPass});
    report.steps[0].measured = 4.98;
    const std::string json = ReportJson(report);
    EXPECT_NE(json.find("\"measured\":4.980,"), std::string::npos) << locale;
    EXPECT_NE(json.find("\"tolerance\":0.170,"), std::string::npos) << locale;
    EXPECT_NE(ReportHtml(report).find("4.98&nbsp;V"), std::string::npos) << locale;
    EXPECT_EQ(FormatVolts(4.98, '.'), "4.98") << locale;
    EXPECT_EQ(FormatVolts(4.98, ','), "4,98") << locale;
  }
  std::setlocale(LC_ALL, before.c_str());
}

TEST(BringUpReport, OutsideTextIsEscaped) {
  struct Case {
    std::string text;
    std::string json;
    std::string html;
  };
  for (const Case& c : {
           Case{"LPT1", "\"LPT1\"", "LPT1"},
           Case{"a\"b\\c", "\"a\\\"b\\\\c\"", "a&quot;b\\c"},
           Case{"<script>&", "\"<script>&\"", "&lt;script&gt;&amp;"},
           Case{"line\nnext\x01", "\"line\\nnext\\u0001\"", "line\nnext\x01"},
           Case{"подключен", "\"подключен\"", "подключен"},
           Case{"bad\xFF\xC0\x80", "\"bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                "bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
           Case{"cut\xD0", "\"cut\xEF\xBF\xBD\"", "cut\xEF\xBF\xBD"},
           Case{"sur\xED\xA0\x80", "\"sur\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                "sur\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(JsonQuoted(c.text), c.json);
    EXPECT_EQ(HtmlEscaped(c.text), c.html);
  }
}

TEST(BringUpReport, FailingStepNamesItsPartsAndTheBoardIsShown) {
  BringUpReport report = ReportOf({StepOutcome::kPass, StepOutcome::kFail});
  report.steps[0].measured = 5.01;
  report.steps[1].measured = 1.5;
  report.board.port = "USB<1>";
  report.board.info.FirmwareVersion = 0x0102;
  report.board.info.FirmwareBuild = 3;
  report.board.info.BootVersion = 0x21;
  const std::string html = ReportHtml(report);
  EXPECT_NE(html.find("USB&lt;1&gt;"), std::string::npos);
  EXPECT_NE(html.find("<td>" + BringUpSteps()[1].suspects + "</td>"), std::string::npos);
  EXPECT_EQ(html.find("<td>" + BringUpSteps()[0].suspects + "</td>"), std::string::npos);
  EXPECT_NE(html.find("1.2.3"), std::string::npos);
  const std::string json = ReportJson(report);
  EXPECT_NE(json.find("\"measured\":1.500,\"outcome\":\"fail\""), std::string::npos);
  EXPECT_NE(json.find("\"firmware\":\"1.2.3\",\"boot_loader\":\"2.1\""), std::string::npos);
  EXPECT_NE(json.find("\"verdict\":\"fail\""), std::string::npos);
}

}  // namespace
}  // namespace tolva::protocol
