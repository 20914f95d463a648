#include "protocol/voltage_code.h"

#include <algorithm>
#include <cmath>

namespace tolva::protocol {

namespace {

// An unsigned 128-bit number, enough for a 53-bit by 64-bit product.
struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

U128 Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
  const std::uint64_t lowLow = aLo * bLo;
  const std::uint64_t highLow = aHi * bLo;
  const std::uint64_t lowHigh = aLo * bHi;
  const std::uint64_t highHigh = aHi * bHi;
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
  return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

int BitLength(U128 x) {
  int length = 0;
  for (std::uint64_t word = x.hi ? x.hi : x.lo; word != 0; word >>= 1) ++length;
  return x.hi ? length + 64 : length;
}

// x >> shift for 0 < shift < 128.
U128 ShiftRight(U128 x, int shift) {
  if (shift >= 64) return {0, x.hi >> (shift - 64)};
  return {x.hi >> shift, (x.lo >> shift) | (x.hi << (64 - shift))};
}

// The low `shift` bits of x compared with half of 2^shift: -1 below, 0 equal, 1 above.
int CompareRemainderWithHalf(U128 x, int shift) {
  U128 half = shift - 1 >= 64 ? U128{1ull << (shift - 1 - 64), 0} : U128{0, 1ull << (shift - 1)};
  U128 rem = x;
  if (shift < 64) {
    rem = {0, x.lo & ((1ull << shift) - 1)};
  } else if (shift < 128) {
    rem = {x.hi & ((shift == 64) ? 0 : ((1ull << (shift - 64)) - 1)), x.lo};
  }
  if (rem.hi != half.hi) return rem.hi < half.hi ? -1 : 1;
  if (rem.lo != half.lo) return rem.lo < half.lo ? -1 : 1;
  return 0;
}

// x / 2^shift rounded to the nearest integer, halves to even; x fits 64 bits.
std::uint64_t RoundShift(U128 x, int shift) {
  if (shift <= 0) return x.lo;
  if (shift >= 128) return 0;
  std::uint64_t quotient = ShiftRight(x, shift).lo;
  const int half = CompareRemainderWithHalf(x, shift);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

}  // namespace

std::uint16_t VoltageCode(double volts, ExtendedFactor factor) {
  if (!(volts > 0)) return 0;
  if (!std::isfinite(volts)) return kMaxVoltageCode;
  int exponent = 0;
  const double fraction = std::frexp(volts, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  // The exact product, then rounded to a 64-bit mantissa as the extended
  // multiplication rounds it.
  const U128 exact = Multiply(mantissa, factor.mantissa);
  int scale = exponent - 53 + factor.exponent;
  const int surplus = BitLength(exact) - 64;
  U128 product = exact;
  if (surplus > 0) {
    std::uint64_t rounded = RoundShift(exact, surplus);
    scale += surplus;
    if (rounded == 0) {  // rounding carried out of 64 bits: 2^64
      rounded = 1ull << 63;
      ++scale;
    }
    product = {0, rounded};
  }
  // product × 2^scale to the nearest integer, halves to even, then capped.
  if (scale >= 0) {
    return scale >= 16 || (product.lo >> (16 - scale)) != 0
               ? kMaxVoltageCode
               : static_cast<std::uint16_t>(
                     std::min<std::uint64_t>(product.lo << scale, kMaxVoltageCode));
  }
  const std::uint64_t code = RoundShift(product, -scale);
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(code, kMaxVoltageCode));
}

}  // namespace tolva::protocol
