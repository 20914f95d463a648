#pragma once

// The commands of tolva-duzere-cli. Each returns the exit status.

#include <string>
#include <vector>

#include "host/link_stack.h"
#include "host/loop_timers.h"

namespace tolva::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitClosedOutput = 141;  // 128 + SIGPIPE: the output could not be written

// Every port-list entry as name=value, in list order, or with `json` each as
// {"port":"<name>","value":"<value>"}; a line on standard error when there is none.
int Scan(host::LinkStack& stack, bool json = false);
// Connects to PORT (default: the first entry), prints every message and the
// outcome, then disconnects.
int Identify(host::LinkStack& stack, const std::vector<std::string>& args, bool json = false);

}  // namespace tolva::cli
