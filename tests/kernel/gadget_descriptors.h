#pragma once

// What the board's USB function tells the host about itself, written to
// FunctionFS's ep0: one vendor interface with two bulk pipes, at full and
// at high speed.

#include <cstdint>

namespace tolva::testing {

enum class GadgetKind {
  kTolva,  // the board on its own USB interface: pipes 0x01 out, 0x81 in
  kFtdi,   // the board behind an FTDI chip: pipes 0x02 out, 0x81 in, vendor requests
};

// Writes the descriptors and strings to an opened ep0; false when refused.
bool WriteFunctionDescriptors(int ep0, GadgetKind kind);

// How many endpoint files precede the board's OUT and IN pipes' own
// (ep1, ep2, ... count the endpoints in the order described).
int OutPipeFile(GadgetKind kind);
int InPipeFile(GadgetKind kind);

}  // namespace tolva::testing
