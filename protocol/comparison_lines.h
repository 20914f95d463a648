#pragma once

// The comparison with an earlier report in a few lines for the screen at
// the end of a walk: what differs about the board, each step that moved or
// changed its verdict, the steps only one of the two reports has, and a
// count. Steps that stayed the same are left to the saved report.

#include <string>
#include <vector>

#include "protocol/bring_up_report.h"

namespace tolva::protocol {

// `report.earlier` must be set.
std::vector<std::string> ComparisonLines(const BringUpReport& report);

}  // namespace tolva::protocol
