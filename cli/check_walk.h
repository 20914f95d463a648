#pragma once

// The walk of a guided check on the terminal: for each step of the report
// the board is set, the user asked for the value and the value judged;
// then, when chosen, each point of the wiring check is asked for and judged
// from what the wire on X1 finds there.
// Every test that was started is stopped again, whichever way the walk ends.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "cli/check_input.h"
#include "host/loop_timers.h"
#include "link/programmer_link.h"
#include "platform/bench_meter.h"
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

  // Voltages are read from `meter`; `aim` is told each step the meter is to read.
  void UseMeter(platform::BenchMeter& meter,
                std::function<void(const protocol::BringUpStep&)> aim) {
    meter_ = &meter;
    aim_ = std::move(aim);
  }

  // Fills in the outcome of each step; how the walk ended.
  protocol::WalkEnd Run(protocol::BringUpReport& report);

 private:
  protocol::WalkEnd Walk(protocol::BringUpReport& report);
  enum class Reply { kValue, kSkip, kStop, kEnded, kInterrupted, kMeterLost };

  protocol::WalkEnd RunTest(protocol::BringUpReport& report, std::size_t first, std::size_t end);
  Reply Ask(const protocol::BringUpStep& step, double& value);
  // What a line says: the end of input, an interrupt, s or q; otherwise
  // nothing, with the line trimmed in `text` (echoed where typing does not show).
  std::optional<Reply> Heard(const TerminalLines::Answer& answer, std::string& text);
  // "5.00 V ± 0.17 V", or the level for X1.
  static std::string Expectation(const protocol::BringUpStep& step);
  void Report(const protocol::StepRecord& record, std::size_t number);
  // A voltage from the meter (check_meter.cpp): once it settled, or on Enter;
  // a typed value is taken as well. `fromMeter` says which it was.
  Reply AskMeter(const protocol::BringUpStep& step, double& value, bool& fromMeter);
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
  platform::BenchMeter* meter_ = nullptr;
  std::function<void(const protocol::BringUpStep&)> aim_;
};

}  // namespace tolva::cli
