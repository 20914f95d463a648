// Voltage codes: the wire examples, and a sweep of every value the spin
// edits reach against the x86 extended-precision reference.

#include "protocol/voltage_code.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>

namespace tolva::protocol {
namespace {

TEST(VoltageCode, WireExamples) {
  struct Case {
    double volts;
    ExtendedFactor factor;
    std::uint16_t code;
  };
  for (const Case& c : {Case{5.0, kVccCodesPerVolt, 0x7091}, Case{2.7, kVccCodesPerVolt, 0x3CC9},
                        Case{5.0, kVppCodesPerVolt, 0x3226}, Case{7.0, kVppCodesPerVolt, 0x4634},
                        Case{13.0, kVppCodesPerVolt, 0x8262}, Case{5.8, kVppCodesPerVolt, 14891},
                        Case{12.0, kVccCodesPerVolt, 0xFFC0}, Case{11.36, kVccCodesPerVolt, 65472},
                        Case{1e300, kVppCodesPerVolt, 65472}, Case{0.0, kVccCodesPerVolt, 0},
                        Case{-5.0, kVccCodesPerVolt, 0}, Case{NAN, kVccCodesPerVolt, 0},
                        Case{1e-300, kVccCodesPerVolt, 0}}) {
    EXPECT_EQ(VoltageCode(c.volts, c.factor), c.code) << c.volts;
  }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The reference: the product formed in the x87's extended precision, then
// rounded to the nearest integer with halves to even.
std::uint16_t Reference(double volts, long double factor) {
  const long double product = static_cast<long double>(volts) * factor;
  std::fesetround(FE_TONEAREST);
  const long double code = std::nearbyintl(product);
  return static_cast<std::uint16_t>(code > 65472.0L ? 65472.0L : code);
}

TEST(VoltageCode, MatchesExtendedPrecisionEverywhereTheSpinEditsReach) {
  const long double vcc = 5763.4L;
  const long double vpp = 2567.5L;
  int checked = 0;
  // Arrows reach multiples of the step; typing reaches any two-decimal value.
  for (int hundredths = 0; hundredths <= 2000; ++hundredths) {
    const double volts = hundredths / 100.0;
    EXPECT_EQ(VoltageCode(volts, kVccCodesPerVolt), Reference(volts, vcc)) << volts;
    EXPECT_EQ(VoltageCode(volts, kVppCodesPerVolt), Reference(volts, vpp)) << volts;
    ++checked;
  }
  for (double volts = 2.7; volts <= 5.0; volts += 0.25) {
    EXPECT_EQ(VoltageCode(volts, kVccCodesPerVolt), Reference(volts, vcc)) << volts;
  }
  // Values that are not two-decimal: halves of codes and their neighbours.
  for (int code = 12800; code <= 33400; ++code) {
    const double half = (code + 0.5) / 2567.5;
    for (double volts : {half, std::nextafter(half, 0.0), std::nextafter(half, 100.0)}) {
      EXPECT_EQ(VoltageCode(volts, kVppCodesPerVolt), Reference(volts, vpp)) << volts;
    }
  }
  EXPECT_GT(checked, 2000);
}
#endif

}  // namespace
}  // namespace tolva::protocol
