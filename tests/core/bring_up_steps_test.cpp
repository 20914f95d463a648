// The bring-up table against the instruction documents: every test point,
// contact, range and worked value that a document gives must be the one the
// table expects, so the walk never asks for something the page contradicts.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "protocol/bring_up_report.h"
#include "protocol/bring_up_steps.h"
#include "protocol/bring_up_walk.h"
#include "protocol/test_bench.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {
namespace {

// Reads the whole HTML page of the named instruction document, found under resources/documents in
// the source tree, into one string.
std::string Document(std::string_view name) {
  std::ifstream in(std::string(TOLVA_SOURCE_DIR) + "/resources/documents/" + std::string(name) +
                   ".html");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The documents write decimals with a comma, so each comma becomes a point before std::stod; "2,7"
// gives 2.7. Text that does not start with a number makes std::stod throw.
double Decimal(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return std::stod(text);
}

// Pointers into the table BringUpSteps returns, kept in table order; the result is empty when no
// step belongs to the page.
std::vector<const BringUpStep*> StepsOf(TestPage page) {
  std::vector<const BringUpStep*> steps;
  for (const auto& step : BringUpSteps()) {
    if (step.page == page) steps.push_back(&step);
  }
  return steps;
}

// A document names its test points in bold, as TP and digits. Every step of the page must sit on
// such a point, and every named point must be covered by a step or by one of the waveform points.
TEST(BringUpSteps, TestPointsAreTheOnesEachDocumentNames) {
  for (const auto& test : kBringUpTests) {
    // The pins and X1 pages name contacts rather than TP points; later tests check them against
    // the contact tables.
    if (test.page == TestPage::kPins || test.page == TestPage::kX1) continue;
    SCOPED_TRACE(test.document);
    const std::string doc = Document(test.document);
    std::set<std::string> named;
    const std::regex point("<b>(TP[0-9]+)</b>");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), point);
         it != std::sregex_iterator(); ++it) {
      named.insert((*it)[1]);
    }
    // A document that yields no bold points would leave nothing to compare the steps against.
    ASSERT_FALSE(named.empty());
    std::set<std::string> covered;
    for (const auto* step : StepsOf(test.page)) {
      EXPECT_TRUE(named.count(step->point)) << step->point << " is not in the document";
      covered.insert(step->point);
    }
    // A waveform point counts only when this document names it, so one that belongs to another
    // page cannot make the sets differ.
    for (const auto& waveform : kWaveformPoints) {
      if (named.count(std::string(waveform))) covered.insert(std::string(waveform));
    }
    EXPECT_EQ(covered, named) << "a point the document names has no step";
  }
}

// The worked feedback tables: each row follows the bench's formula, and
// every feedback step of the walk is a row of its document's table.
TEST(BringUpSteps, FeedbackTablesAgreeWithTheFormulasAndTheSteps) {
  struct Case {
    TestPage page;
    const char* feedbackPoint;
    double (*formula)(double);
  };
  for (const Case& c : {Case{TestPage::kVcc, "TP4", VccFeedbackVolts},
                        Case{TestPage::kVpp, "TP10", VppFeedbackVolts}}) {
    SCOPED_TRACE(c.feedbackPoint);
    const std::string doc = Document(TestOf(c.page).document);
    // A row is two neighbouring cells, each a comma decimal: the setting, then the feedback
    // voltage the formula must give for it.
    const std::regex row("<td[^>]*>([0-9]+,[0-9]+)</td><td[^>]*>([0-9]+,[0-9]+)</td>");
    std::map<std::string, std::string> rows;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator();
         ++it) {
      EXPECT_EQ(FormatVolts(c.formula(Decimal((*it)[1])), ','), (*it)[2].str()) << (*it)[0];
      rows[(*it)[1]] = (*it)[2];
    }
    // At least two rows must match, so that a changed table layout cannot pass with nothing
    // checked.
    ASSERT_GE(rows.size(), 2u);
    for (const auto* step : StepsOf(c.page)) {
      if (step->point != c.feedbackPoint) continue;
      // The key is the setting as the document writes it, two decimals with a comma, so the step's
      // setting must equal a row's first cell as text.
      const std::string set = FormatVolts(step->setting.volts, ',');
      ASSERT_TRUE(rows.count(set)) << set << " has no row in the document";
      EXPECT_EQ(FormatVolts(step->expected, ','), rows[set]);
    }
  }
}

// "от 2,7 до 5,0 В": every setting of the walk is one the document allows.
TEST(BringUpSteps, SettingsLieInTheDocumentedRanges) {
  for (const auto& test : kBringUpTests) {
    if (test.page == TestPage::kPins || test.page == TestPage::kX1) continue;
    const std::string doc = Document(test.document);
    std::smatch range;
    // The first "от A до B В" in the page is the allowed range, and the bounds are inclusive; "от
    // 2,7 до 5,0 В" allows 2.7 up to 5.0.
    ASSERT_TRUE(std::regex_search(doc, range, std::regex("от ([0-9,]+) до ([0-9,]+) В")))
        << test.document;
    for (const auto* step : StepsOf(test.page)) {
      EXPECT_GE(step->setting.volts, Decimal(range[1])) << step->instruction;
      EXPECT_LE(step->setting.volts, Decimal(range[2])) << step->instruction;
    }
  }
}

TEST(BringUpSteps, XVccDocumentShowsTheExpectedPairs) {
  const std::string doc = Document("TEST_03");
  for (const auto* step : StepsOf(TestPage::kXVcc)) {
    if (step->point != "TP8") continue;
    // The TP8 pairs are written as the Vcc setting, a slash and the expected voltage; with the
    // switch off, the Vcc side is written as zero.
    const double vcc = step->setting.switchOn ? step->setting.volts : 0;
    const std::string pair = FormatVolts(vcc, ',') + "/" + FormatVolts(step->expected, ',');
    EXPECT_NE(doc.find(pair), std::string::npos) << pair;
  }
}

TEST(BringUpSteps, SignalContactsAreTheDocumentsTable) {
  const std::string doc = Document("TEST_05");
  // The cells are the signal name, the X1 contact (digits or a dash), the X2 contact and the
  // processor pin. The rows must come in the order of kTestSignals.
  const std::regex row(
      "<tr><td>([A-Z0-9/]+)</td><td[^>]*>([0-9–]+)</td><td[^>]*>([0-9]+)</td><td[^>]*>([0-9]+)"
      "</td></tr>");
  std::size_t i = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator();
       ++it, ++i) {
    // Stops before indexing past the signal table when the document has more rows than it.
    ASSERT_LT(i, kTestSignals.size());
    const auto& m = *it;
    EXPECT_EQ(m[1].str(), kTestSignals[i].name);
    // An X1 contact of 0 stands for a signal with no X1 contact, which the document shows as an en
    // dash.
    EXPECT_EQ(m[2].str(), kSignalContacts[i].x1 == 0 ? "–" : std::to_string(kSignalContacts[i].x1));
    EXPECT_EQ(std::stoi(m[3]), kSignalContacts[i].x2);
    EXPECT_EQ(std::stoi(m[4]), kSignalContacts[i].processor);
  }
  // Catches a document with fewer rows than signals, which the loop alone would let pass.
  EXPECT_EQ(i, kTestSignals.size());
  for (const auto* step : StepsOf(TestPage::kPins)) {
    // The step's signal indexes kSignalContacts, and .at throws if it is out of range. A pin step
    // expects 5.0 V when high and 0 V when low.
    const auto index = static_cast<std::size_t>(step->setting.signal);
    EXPECT_EQ(step->point, "X2:" + std::to_string(kSignalContacts.at(index).x2));
    EXPECT_EQ(step->expected, step->setting.high ? 5.0 : 0.0);
  }
}

TEST(BringUpSteps, X1InputIsWhereTheDocumentPutsIt) {
  const std::string doc = Document("TEST_06");
  EXPECT_NE(doc.find("контакт " + std::to_string(kX1InputContact) + " разъёма X2"),
            std::string::npos);
  const auto steps = StepsOf(TestPage::kX1);
  // The X1 page has two steps, expecting 0 then 1, in that order.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]->expected, 0.0);
  EXPECT_EQ(steps[1]->expected, 1.0);
}

// The parts a failing step names are parts the documents talk about.
TEST(BringUpSteps, SuspectsAndReasonsAreGiven) {
  std::string all;
  for (const auto& test : kBringUpTests) all += Document(test.document);
  // A designator is one or two capitals, then digits, as a whole word: "DD1" matches, while "ADC1"
  // does not, because no word boundary lies inside it.
  const std::regex part("\\b([A-Z]{1,2}[0-9]+)\\b");
  for (const auto& step : BringUpSteps()) {
    SCOPED_TRACE(step.instruction);
    EXPECT_FALSE(step.toleranceReason.empty());
    EXPECT_GE(step.tolerance, 0.0);
    ASSERT_FALSE(step.suspects.empty());
    for (auto it = std::sregex_iterator(step.suspects.begin(), step.suspects.end(), part);
         it != std::sregex_iterator(); ++it) {
      EXPECT_NE(all.find((*it)[1]), std::string::npos) << (*it)[1] << " is in no document";
    }
  }
}

TEST(BringUpSteps, WalkFollowsTheTestOrder) {
  int last = 0;
  for (const auto& step : BringUpSteps()) {
    // Page numbers never decrease along the table, and the last step is on the X1 page.
    EXPECT_GE(static_cast<int>(step.page), last);
    last = static_cast<int>(step.page);
  }
  EXPECT_EQ(last, static_cast<int>(TestPage::kX1));
}

// Every measured step is judged against the bounds its prompt shows: a
// reading typed exactly at a shown edge is in tolerance, one hundredth of
// a volt beyond it is not.
TEST(BringUpSteps, JudgedAgainstTheBoundsShown) {
  for (const BringUpStep& step : BringUpSteps()) {
    if (step.measure != Measure::kVolts) continue;
    double expected = 0;
    double tolerance = 0;
    // The bounds are parsed back from the texts the prompt shows, not taken from the raw doubles,
    // so the judgement is tested at what the user sees.
    ASSERT_TRUE(ParseReading(ValueText(step, step.expected), expected)) << step.instruction;
    ASSERT_TRUE(ParseReading(FormatVolts(step.tolerance, '.'), tolerance)) << step.instruction;
    const struct {
      double measured;
      bool within;
    } cases[] = {{expected - tolerance, true},
                 {expected + tolerance, true},
                 {expected - tolerance - 0.01, false},
                 {expected + tolerance + 0.01, false}};
    // TP1 expects 5.00 with a tolerance of 0.17, so typed 4.83 and 5.17 are within, and 4.82 and
    // 5.18 are not.
    for (const auto& c : cases) {
      // As the user types it: two decimals.
      double typed = 0;
      ASSERT_TRUE(ParseReading(FormatVolts(c.measured, '.'), typed));
      EXPECT_EQ(WithinTolerance(step, typed), c.within)
          << step.instruction << ": " << FormatVolts(typed, '.');
    }
  }
}

TEST(BringUpSteps, JudgementAtTheToleranceEdges) {
  // The first step of the table must be the TP1 Vcc step.
  const BringUpStep& tp1 = BringUpSteps().front();  // Vcc 5.00 V at TP1
  ASSERT_EQ(tp1.point, "TP1");
  struct Case {
    double measured;
    bool within;
  };
  // These readings are raw doubles: exactly at either edge is within, while 5.171 (0.001 past
  // 5.17), a negative reading, NaN and infinity are all outside.
  for (const Case& c :
       {Case{tp1.expected, true}, Case{tp1.expected + tp1.tolerance, true},
        Case{tp1.expected - tp1.tolerance, true}, Case{tp1.expected + tp1.tolerance + 0.001, false},
        Case{-tp1.expected, false}, Case{std::nan(""), false},
        Case{std::numeric_limits<double>::infinity(), false}}) {
    EXPECT_EQ(WithinTolerance(tp1, c.measured), c.within) << c.measured;
  }
}

}  // namespace
}  // namespace tolva::protocol
