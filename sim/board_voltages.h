#pragma once

// What a meter reads at a point of the virtual board, from the state its
// commands left: the supplies from their codes, the switches and the
// thirteen signals from their pins' modes, through the builder's wiring
// faults. A point nothing drives reads 0 V, as a meter on a floating
// contact does.

#include <string>

#include "sim/virtual_board.h"

namespace tolva::sim {

// `point` as the bring-up walk names it: "TP4", "X2:17", "CPU:5".
double PointVolts(const VirtualBoard& board, const std::string& point);

}  // namespace tolva::sim
