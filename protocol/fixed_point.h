#pragma once

// A number with a fixed count of decimals and a point, whatever the
// locale of the program: reports are read by programs, and the window runs
// with the user's locale, where printf writes "4,980".

#include <string>

namespace tolva::protocol {

std::string FixedPoint(double value, int decimals);

}  // namespace tolva::protocol
