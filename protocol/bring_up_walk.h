#pragma once

// Drives the board through the steps of a guided bring-up with the test
// bench, the way a user works the test pages: each test is run, each step's
// setting made with the page's controls, and the test stopped again. The
// command line and the window both walk with this one class.

#include <string>
#include <string_view>

#include "protocol/bring_up_report.h"
#include "protocol/command_set.h"
#include "protocol/quiet_bench_view.h"
#include "protocol/test_bench.h"

namespace tolva::protocol {

class BringUpWalk {
 public:
  explicit BringUpWalk(CommandSet& commands);
  ~BringUpWalk();

  // Runs the test of `first` from its first setting (the reset goes with it).
  void StartTest(const BringUpStep& first);
  // Sets the board as `step` wants it, touching only what differs from the
  // step before.
  void Apply(const BringUpStep& step);
  // Input X1 as the board reads it now: true high.
  bool ReadX1();
  // Returns the board to idle and flushes; nothing when no test runs.
  void StopTest();
  // Stops the test and says how the walk ended: a board that did not take
  // the last idle command is lost, however the walk ended otherwise.
  WalkEnd Finish(WalkEnd end);
  bool TestRunning() const;

 private:
  CommandSet& commands_;
  QuietBenchView view_;  // the walk looks at the link itself after every step
  TestBench bench_;
  StepSetting applied_;  // what the board was last set to
};

// A meter reading as typed: a decimal number with a point or a comma,
// optionally followed by the unit ("4,98", "4.98 V"). False for anything else.
bool ParseReading(std::string_view text, double& value);

// Records the measured value and whether it is within the step's tolerance.
void JudgeStep(StepRecord& record, double value);

}  // namespace tolva::protocol
