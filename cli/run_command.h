#pragma once

// tolva-duzere-cli run TEST [--port PORT] [--seconds N]: connects as
// identify does, runs one test as a user runs it in the window, prints what
// the window would show, holds, stops and disconnects.

#include <optional>
#include <string>
#include <vector>

#include "host/link_stack.h"
#include "host/loop_timers.h"
#include "protocol/test_bench.h"

namespace tolva::cli {

struct RunRequest {
  protocol::TestPage page = protocol::TestPage::kVcc;
  double volts = 5.0;
  bool switchOn = false;          // xvcc, xvpp
  int signal = -1;                // pin: index in the signal list
  int levelTag = 0;               // pin: 0 low, 1 high, 2 pulse
  std::string port;               // empty: the first port
  std::optional<double> seconds;  // none: until the end of input
  bool json = false;              // every line as a JSON object
  std::string meterName;          // a meter whose reading is printed once a second; empty: none
};

// Takes the value of --port: never empty (it would mean the first board
// found) and never a second one; false with a one-line reason in `error`
// that starts with `what`, the option or command that named it.
bool TakePort(const std::string& value, const char* what, bool& given, std::string& port,
              std::string& error);

// Takes the value of --seconds: a number from 0 up to a year; false with a
// one-line reason in `error`.
bool TakeSeconds(const std::string& value, std::optional<double>& seconds, std::string& error);

// The options of a command that holds the board, at words[i]: "--port
// PORT" or "--seconds N". kTaken moves `i` to the value; kRefused sets `error`.
enum class HoldOption { kNone, kTaken, kRefused };
HoldOption TakeHoldOption(const std::vector<std::string>& words, std::size_t& i, bool& portGiven,
                          std::string& port, std::optional<double>& seconds, std::string& error);

// Reads the words after "run"; false with a one-line reason in `error`.
bool ParseRunRequest(const std::vector<std::string>& words, RunRequest& request,
                     std::string& error);

int Run(host::LinkStack& stack, host::LoopTimers& timers, const RunRequest& request);

}  // namespace tolva::cli
