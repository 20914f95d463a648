#pragma once

// tolva-duzere-cli check [PORT] [--tests LIST] [--report FILE] [--note TEXT]
// [--compare EARLIER.json] [--meter METER] [--json], LIST of vcc,vpp,xvcc,xvpp,pin,x1,wiring:
// connects as identify does, then walks the user through every step of
// the chosen tests: sets the board through the test bench, says where to
// measure and what to expect, reads the meter's value from standard input,
// judges it, and saves the report, compared with an earlier one when
// asked. The report's folder and the earlier report are tried before
// anything is opened: a walk is never typed in vain. However the walk ends (the last step,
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
  // The wiring check with the wire from X1, after the tests; only when named:
  // it asks for a wire to be moved over 32 points.
  bool wiring = false;
  std::string reportPath;   // empty: a dated file in the current folder
  std::string note;         // the user's words, kept in the report
  std::string comparePath;  // an earlier report's JSON, or empty
  bool json = false;        // prompts on stderr; stdout has one JSON object per line
  std::string meterName;    // a meter to read the voltages from; empty: typed
};

// Reads the words after "check"; false with a one-line reason in `error`.
bool ParseCheckRequest(const std::vector<std::string>& words, CheckRequest& request,
                       std::string& error);

// The exit status: 0 when every step was measured and within tolerance;
// 1 when a step failed or was skipped, the walk stopped early, the board
// was not identified or the report could not be written; 2 when the
// report's folder cannot be written or the earlier report cannot be read;
// 128 + the signal when a signal stopped it.
int Check(host::LinkStack& stack, host::LoopTimers& timers, const CheckRequest& request);

}  // namespace tolva::cli
