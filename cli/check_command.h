#pragma once

// tolva-duzere-cli check [PORT] [--tests LIST] [--report FILE] [--json]:
// connects as identify does, then walks the user through every step of
// the chosen tests: sets the board through the test bench, says where to
// measure and what to expect, reads the meter's value from standard input,
// judges it, and saves the report. However the walk ends (the last step,
// "q", the end of input, Ctrl-C, a lost link) the board is left idle.

#include <string>
#include <vector>

#include "host/link_stack.h"
#include "host/loop_timers.h"
#include "protocol/test_bench.h"

namespace tolva::cli {

struct CheckRequest {
  std::string port;                       // empty: the first port
  std::vector<protocol::TestPage> tests;  // in walk order; all six by default
  std::string reportPath;                 // empty: a dated file in the current folder
  bool json = false;                      // prompts on stderr; stdout has one JSON object per line
};

// Reads the words after "check"; false with a one-line reason in `error`.
bool ParseCheckRequest(const std::vector<std::string>& words, CheckRequest& request,
                       std::string& error);

// The exit status: 0 when every step was measured and within tolerance;
// 1 when a step failed or was skipped, the walk stopped early, the board
// was not identified or the report could not be written; 128 + the signal
// when a signal stopped it.
int Check(host::LinkStack& stack, host::LoopTimers& timers, const CheckRequest& request);

}  // namespace tolva::cli
