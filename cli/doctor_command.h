#pragma once

// tolva-duzere-cli doctor: what stands between this computer and a board,
// each finding with its fix. It reads; it opens no device and powers nothing.

#include <string>
#include <vector>

#include "protocol/connection_doctor.h"

namespace tolva::cli {

// Prints the findings (as JSON lines with `json`); 0 without a problem, 1 with one.
int Doctor(bool json);

// The problems that keep this user from opening a board (its node, the
// udev rule, the chip's serial port), with their fixes, as "hint:" lines on
// standard error; false when there is none.
bool PrintAccessHints(const std::vector<protocol::Finding>& findings);

}  // namespace tolva::cli
