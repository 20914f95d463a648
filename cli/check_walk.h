#pragma once

// The walk of a guided check through the steps of a report: each test is
// run on the bench as the window runs it, each step's setting made with the
// page's controls, the user asked for the value and the value judged. Every
// test that was started is stopped again, whichever way the walk ends.

#include <cstdio>
#include <string>

#include "cli/check_input.h"
#include "host/loop_timers.h"
#include "link/programmer_link.h"
#include "protocol/bring_up_report.h"
#include "protocol/command_set.h"
#include "protocol/test_bench.h"

namespace tolva::cli {

// The bench's view during a check: nothing is shown beside controls, and
// input X1 is read when the user has applied a level rather than polled.
class CheckBenchView final : public protocol::TestBenchView {
 public:
  bool TestRunning() const override { return running; }
  void SetWindowEnabled(bool) override {}
  void SetPulseTimer(bool) override {}
  void SetPollTimer(bool) override {}
  void SetPinButtonsEnabled(bool) override {}
  void ShowVccFeedback(const std::string&) override {}
  void ShowVppFeedback(const std::string&) override {}
  void ShowXVccFeedback(const std::string&) override {}
  void ShowX1Level(const std::string& text) override { x1Level = text; }
  char DecimalSeparator() const override { return '.'; }

  bool running = false;
  std::string x1Level;
};

class CheckWalk {
 public:
  // `talk`: where the prompts and verdicts go; `steps`: where each judged
  // step goes as a JSON line, or null.
  CheckWalk(protocol::CommandSet& commands, const link::ProgrammerLink& link,
            host::LoopTimers& timers, TerminalLines& input, std::FILE* talk, std::FILE* steps);

  // Fills in the outcome of each step; how the walk ended.
  protocol::WalkEnd Run(protocol::BringUpReport& report);

 private:
  enum class Reply { kValue, kSkip, kStop, kEnded, kInterrupted };

  protocol::WalkEnd RunTest(protocol::BringUpReport& report, std::size_t first, std::size_t end);
  void Apply(const protocol::BringUpStep& step);
  Reply Ask(const protocol::BringUpStep& step, std::size_t number, std::size_t total,
            double& value);
  void Judge(protocol::StepRecord& record, double value);
  void Report(const protocol::StepRecord& record, std::size_t number);

  protocol::CommandSet& commands_;
  const link::ProgrammerLink& link_;
  host::LoopTimers& timers_;
  TerminalLines& input_;
  std::FILE* talk_;
  std::FILE* steps_;
  CheckBenchView view_;
  protocol::TestBench bench_;
  protocol::StepSetting applied_;  // what the board was last set to
};

}  // namespace tolva::cli
