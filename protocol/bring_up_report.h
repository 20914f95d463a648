#pragma once

// The record of one guided bring-up: the board, every step with what was
// expected and what was measured, and how the walk ended. It is written as
// one self-contained HTML page to read or print, and as JSON with the same
// facts for scripts.

#include <optional>
#include <string>
#include <vector>

#include "protocol/bring_up_steps.h"
#include "protocol/connection_doctor.h"
#include "protocol/programmer_info.h"
#include "protocol/report_comparison.h"
#include "protocol/wiring_check.h"

namespace tolva::protocol {

enum class StepOutcome { kPass, kFail, kSkipped, kNotReached };

struct StepRecord {
  const BringUpStep* step = nullptr;  // a row of BringUpSteps()
  StepOutcome outcome = StepOutcome::kNotReached;
  std::optional<double> measured;  // volts, or for X1 1 high / 0 low
  bool fromMeter = false;          // read from the meter by the program, not typed
};

// One point of the wiring check: what the wire from X1 found there.
struct WiringRecord {
  WiringPoint point;
  StepOutcome outcome = StepOutcome::kNotReached;
  std::optional<ProbeFinding> found;  // when judged
  std::string words;                  // the judgement in the interface language
};

// How the walk ended.
enum class WalkEnd {
  kCompleted,    // every chosen step was offered
  kStopped,      // the user asked to stop
  kInputEnded,   // the input ran out before the last step
  kInterrupted,  // a signal (Ctrl-C) stopped it
  kLinkLost,     // the board stopped answering
  kMeterLost,    // the meter the walk read stopped sending readings
};

struct BoardIdentity {
  std::string port;
  std::string transport;  // how the port was reached: "usb-winusb", "lpt", ...
  std::string model;      // the model line of the status bar
  TProgrammerInfo info;
};

struct BringUpReport {
  std::string date;       // local time, ISO 8601 with the offset from UTC
  std::string version;    // the program's version
  std::string buildDate;  // when the program was built
  std::string system;     // the system it ran on
  std::string note;       // the user's own words about this board or set-up
  std::string meter;      // what the meter read by the program says it is; empty when typed
  BoardIdentity board;
  std::vector<StepRecord> steps;  // every chosen step, in walk order
  WalkEnd end = WalkEnd::kCompleted;
  std::optional<EarlierReport> earlier;  // the report to compare with, when one was chosen
  // The connection doctor's findings on the computer when the walk began;
  // none for the program's own virtual board.
  std::vector<Finding> connection;
  // The wiring check's points in walk order, when it was chosen.
  std::vector<WiringRecord> wiring;
};

struct ReportSummary {
  int passed = 0;
  int failed = 0;
  int skipped = 0;
  int notReached = 0;
};
ReportSummary Summarize(const BringUpReport& report);
// "pass", "fail" or "incomplete".
const char* Verdict(const ReportSummary& summary);

const char* OutcomeName(StepOutcome outcome);
const char* WalkEndName(WalkEnd end);
// "1.2.3" and "2.1", as the model line shows them.
std::string FirmwareText(const TProgrammerInfo& info);
std::string BootText(const TProgrammerInfo& info);
// How the walk ended, in words of the interface language.
std::string EndText(WalkEnd end);
// "Итог: есть шаги вне допуска" and the counts with how the walk ended,
// in the interface language.
std::string VerdictLine(const BringUpReport& report);
std::string CountsLine(const BringUpReport& report);
// An earlier report's outcome in words of the interface language.
std::string EarlierOutcomeText(const EarlierStep& step);
// X1's level in words: "высокий" or "низкий" in the interface language.
std::string LevelText(bool high);
// A probe finding's kind as the JSON names it: "signal", "pair", "low", ...
const char* ProbeKindName(ProbeFinding::Kind kind);
// A step's outcome in words of the interface language.
std::string OutcomeText(StepOutcome outcome);
// A measured or expected value as the report shows it: "2.04 V", or the level for X1.
std::string ValueText(const BringUpStep& step, double value);
// A difference of readings with its sign: "+0.26", "-0.04", "0.00".
std::string SignedVolts(double volts);
// An earlier report's reading as the report shows it; "—" when it has none.
std::string EarlierValueText(const EarlierStep& step);
// What the board is set to, for example "Vcc 5.00 V, XVcc on".
std::string SettingText(const BringUpStep& step);

std::string ReportJson(const BringUpReport& report);
// One step of the report as a JSON object on one line; `number` counts from 1.
// With `compared`, the step says how it stands against the earlier report.
std::string StepJson(std::size_t number, const StepRecord& record,
                     const ComparedStep* compared = nullptr);
// What the probe found as a JSON object: {"finding": words, "kind", "signals": [names]}.
std::string ProbeFindingJson(const ProbeFinding& finding);
// One point of the wiring check as a JSON object on one line.
std::string WiringJson(const WiringRecord& record);
std::string ReportHtml(const BringUpReport& report);

}  // namespace tolva::protocol
