#pragma once

// The guided bring-up of a new board: every measurement a person makes in
// the six tests, in order, with what the board is set to, where to measure,
// the value expected there (from the same formulas the bench shows), the
// tolerance and why, and the parts to look at when a value is off. The
// window, the command line and the saved report all read this one table;
// the instruction documents name the same points and values.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/report_texts.h"
#include "protocol/test_bench.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

// One of the six tests as the walk knows it.
struct BringUpTest {
  TestPage page;
  std::string_view key;       // the word that chooses it: vcc, vpp, xvcc, xvpp, pin, x1
  std::string_view title;     // as the test list shows it; TitleOf gives it translated
  std::string_view document;  // its instruction document
};

inline constexpr std::array<BringUpTest, 6> kBringUpTests{{
    {TestPage::kVcc, "vcc", QT_TRANSLATE_NOOP("ReportTexts", "Напряжение Vcc"), "TEST_01"},
    {TestPage::kVpp, "vpp", QT_TRANSLATE_NOOP("ReportTexts", "Напряжение Vpp"), "TEST_02"},
    {TestPage::kXVcc, "xvcc", QT_TRANSLATE_NOOP("ReportTexts", "Ключ XVcc"), "TEST_03"},
    {TestPage::kXVpp, "xvpp", QT_TRANSLATE_NOOP("ReportTexts", "Ключ XVpp"), "TEST_04"},
    {TestPage::kPins, "pin", QT_TRANSLATE_NOOP("ReportTexts", "Входы/выходы"), "TEST_05"},
    {TestPage::kX1, "x1", QT_TRANSLATE_NOOP("ReportTexts", "Вход X1"), "TEST_06"},
}};

const BringUpTest& TestOf(TestPage page);
// The test's title in the interface language.
std::string TitleOf(TestPage page);

// Every step of the six tests in walk order, with its words in the
// interface language of the moment (see report_texts.h).

inline constexpr int kX1InputContact = 9;  // input X1 on connector X2

// Test points that show a waveform for an oscilloscope rather than a value
// a meter can check: the switching regulators' transistor drive.
inline constexpr std::array<std::string_view, 3> kWaveformPoints{"TP2", "TP3", "TP9"};

// What the board is set to for a step, through the test page's controls.
struct StepSetting {
  double volts = 0;       // the page's supply; the pin and X1 tests run at 5.0 V
  bool switchOn = false;  // XVcc, XVpp pages
  int signal = -1;        // pin page: index in kTestSignals
  bool high = false;      // pin page: the output level; X1: the level the user applies
};

enum class Measure {
  kVolts,    // the user reads a meter and types the value
  kX1Level,  // the user applies a level and the board reports what it reads
};

struct BringUpStep {
  TestPage page;
  StepSetting setting;
  Measure measure;
  std::string point;        // "TP4", or a connector contact such as "X2:17"
  std::string instruction;  // what to do, for example "Vcc 5.00 V: measure TP4 (feedback)"
  double expected;          // volts; for X1: 1 high, 0 low
  double tolerance;         // ± volts around the expected value
  std::string toleranceReason;
  std::string suspects;  // the parts the documents point to when the value is off
};

const std::vector<BringUpStep>& BringUpSteps();

bool WithinTolerance(const BringUpStep& step, double measured);

}  // namespace tolva::protocol
