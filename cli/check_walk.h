#pragma once

// The walk of a guided check on the terminal: for each step of the report
// the board is set, the user asked for the value and the value judged;
// then, when chosen, each point of the wiring check is asked for and judged
// from what the wire on X1 finds there.
// Every test that was started is stopped again, whichever way the walk ends.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/check_input.h"
#include "host/loop_timers.h"
#include "link/programmer_link.h"
#include "protocol/bring_up_report.h"
#include "protocol/bring_up_walk.h"
#include "protocol/x1_probe.h"

namespace tolva::cli {

class CheckWalk {
 public:
  // `talk`: where the prompts and verdicts go; `steps`: where each judged
  // step goes as a JSON line, or null.
  CheckWalk(protocol::CommandSet& commands, const link::ProgrammerLink& link,
            host::LoopTimers& timers, TerminalLines& input, std::FILE* talk, std::FILE* steps);

  // Fills in the outcome of each step; how the walk ended.
  protocol::WalkEnd Run(protocol::BringUpReport& report);

 private:
  protocol::WalkEnd Walk(protocol::BringUpReport& report);
  enum class Reply { kValue, kSkip, kStop, kEnded, kInterrupted };

  protocol::WalkEnd RunTest(protocol::BringUpReport& report, std::size_t first, std::size_t end);
  Reply Ask(const protocol::BringUpStep& step, std::size_t number, std::size_t total,
            double& value);
  void Report(const protocol::StepRecord& record, std::size_t number);
  // The wiring check (check_wiring.cpp): each point judged once the wire rests on it.
  protocol::WalkEnd RunWiring(protocol::BringUpReport& report);
  protocol::WalkEnd WirePoint(protocol::X1Probe& probe, protocol::WiringRecord& record,
                              std::optional<protocol::ProbeFinding>& before);
  void ReportWiring(const protocol::WiringRecord& record);

  protocol::CommandSet& commands_;
  const link::ProgrammerLink& link_;
  host::LoopTimers& timers_;
  TerminalLines& input_;
  std::FILE* talk_;
  std::FILE* steps_;
  protocol::BringUpWalk walk_;
};

}  // namespace tolva::cli
