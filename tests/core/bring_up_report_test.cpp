// The bring-up report: its verdict never calls an unmeasured board good,
// and outside text (a port name) cannot break the JSON or the HTML page.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <regex>
#include <string>

#include "protocol/bring_up_report.h"
#include "protocol/english_texts.h"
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

// The words a report shows, without its markup and style.
std::string ShownWords(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<style>[^<]*</style>"), " ");
  text = std::regex_replace(text, std::regex("<[^>]*>|&[a-z]+;"), " ");
  return text;
}

// A whole walk, every step judged once and compared with itself: each
// text of the report appears.
BringUpReport EveryText() {
  BringUpReport report;
  report.version = "0.1.0.0";
  report.buildDate = "13.12.2026";
  report.board = {"USB", "usb-winusb", "Tolva 1.2.3", {}};
  for (const auto& step : BringUpSteps()) {
    report.steps.push_back({&step, StepOutcome::kPass, step.expected});
  }
  report.steps[1].outcome = StepOutcome::kFail;
  report.steps[2].outcome = StepOutcome::kSkipped;
  report.steps[2].measured.reset();
  EarlierReport earlier;
  std::string error;
  EXPECT_TRUE(ReadEarlierReport(ReportJson(report), earlier, error)) << error;
  report.steps[0].measured = report.steps[0].step->expected + 0.1;
  report.earlier = earlier;
  report.earlier->steps.pop_back();
  return report;
}

// One language per report: in the program's own Russian no English word of
// the report's own is left, and in English (through the catalogue) no
// Russian one. Names of parts, signals and points are the same in both.
TEST(BringUpReport, OneLanguagePerReport) {
  const std::regex latin("[A-Za-z]{3,}");
  const std::regex names(
      "Vcc|Vpp|XVcc|XVpp|TXD|MOSI|RXD|MISO|SCK|OSC|GND|Tolva|Duzere|Norvalis|USB|usb|winusb|"
      "ADC1|DD1");
  const std::string russian = ShownWords(ReportHtml(EveryText()));
  for (auto it = std::sregex_iterator(russian.begin(), russian.end(), latin);
       it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(std::regex_match(it->str(), names)) << it->str();
  }
  UseTranslator(&EnglishTexts());
  const std::string english = ShownWords(ReportHtml(EveryText())) + ReportJson(EveryText());
  UseTranslator(nullptr);
  const std::regex cyrillic("[\xD0\xD1][\x80-\xBF]");
  std::smatch found;
  EXPECT_FALSE(std::regex_search(english, found, cyrillic)) << english.substr(
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, found.position() - 60)), 120);
}

}  // namespace
}  // namespace tolva::protocol
