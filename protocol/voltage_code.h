#pragma once

// The 16-bit code of a supply voltage: volts times the supply's factor,
// formed with a 64-bit mantissa (the factor itself held to 64 bits), rounded
// to the nearest integer with halves to even, and capped at 65472. The
// result is computed exactly with integers, so it is the same with every
// compiler and processor, whatever width its long double has.

#include <cstdint>

namespace tolva::protocol {

// A factor held to a 64-bit mantissa: mantissa × 2^exponent.
struct ExtendedFactor {
  std::uint64_t mantissa;
  int exponent;
};

// 5763.4 and 2567.5 codes per volt, rounded to 64-bit mantissas.
inline constexpr ExtendedFactor kVccCodesPerVolt{0xB41B333333333333ull, -51};
inline constexpr ExtendedFactor kVppCodesPerVolt{0xA078000000000000ull, -52};
inline constexpr std::uint16_t kMaxVoltageCode = 65472;

// Not-a-number, zero and negative voltages give 0.
std::uint16_t VoltageCode(double volts, ExtendedFactor factor);

}  // namespace tolva::protocol
