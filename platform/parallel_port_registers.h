#pragma once

// The standard PC parallel-port registers, relative to the port's I/O base,
// and what control bit 5 and the extended-control mode mean for the data
// lines. Values are raw register values.

#include <cstdint>

namespace tolva::platform {

inline constexpr std::uint16_t kLptData = 0;
inline constexpr std::uint16_t kLptStatus = 1;
inline constexpr std::uint16_t kLptControl = 2;
inline constexpr std::uint16_t kLptExtendedControl = 0x402;

inline constexpr std::uint8_t kControlLines = 0x0F;      // STROBE, AUTOFD, INIT, SELECT IN
inline constexpr std::uint8_t kControlDataInput = 0x20;  // bit 5: data lines turned to input

// In mode 001 of the extended-control register control bit 5 turns the data
// lines to input; in mode 000 they keep driving out.
inline bool EcrByteMode(std::uint8_t ecr) {
  return (ecr >> 5) == 1;
}

// The data lines are inputs: bit 5 set and the port in byte mode.
inline bool DataLinesInput(std::uint8_t control, std::uint8_t ecr) {
  return (control & kControlDataInput) != 0 && EcrByteMode(ecr);
}

}  // namespace tolva::platform
