#pragma once

// tolva-duzere-cli probe [PORT] [--seconds N]: connects as identify does,
// then uses input X1 as a probe. One line each time what the wire on X1
// touches changes, until N seconds are up or (without --seconds) the input
// ends, or Ctrl-C; then the board is left idle and disconnected.

#include <optional>
#include <string>
#include <vector>

#include "host/link_stack.h"
#include "host/loop_timers.h"

namespace tolva::cli {

struct ProbeRequest {
  std::string port;               // empty: the first port
  std::optional<double> seconds;  // none: until the end of input
  bool json = false;
};

// Reads the words after "probe"; false with a one-line reason in `error`.
bool ParseProbeRequest(const std::vector<std::string>& words, ProbeRequest& request,
                       std::string& error);

int Probe(host::LinkStack& stack, host::LoopTimers& timers, const ProbeRequest& request);

}  // namespace tolva::cli
