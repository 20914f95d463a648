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

// Codes computed with exact rational arithmetic by the rule, for every value
// the arrows reach and for the two-decimal values where a product formed in
// double precision would round the other way.
TEST(VoltageCode, ArrowValuesAndDoublePrecisionTraps) {
  struct Case {
    int hundredths;
    ExtendedFactor factor;
    std::uint16_t code;
  };
  const Case cases[] = {
      {270, kVccCodesPerVolt, 15561},  {275, kVccCodesPerVolt, 15849},
      {300, kVccCodesPerVolt, 17290},  {325, kVccCodesPerVolt, 18731},
      {350, kVccCodesPerVolt, 20172},  {375, kVccCodesPerVolt, 21613},
      {400, kVccCodesPerVolt, 23054},  {425, kVccCodesPerVolt, 24494},
      {450, kVccCodesPerVolt, 25935},  {475, kVccCodesPerVolt, 27376},
      {500, kVccCodesPerVolt, 28817},  {500, kVppCodesPerVolt, 12838},
      {600, kVppCodesPerVolt, 15405},  {700, kVppCodesPerVolt, 17972},
      {800, kVppCodesPerVolt, 20540},  {900, kVppCodesPerVolt, 23108},
      {1000, kVppCodesPerVolt, 25675}, {1100, kVppCodesPerVolt, 28242},
      {1200, kVppCodesPerVolt, 30810}, {1300, kVppCodesPerVolt, 33378},
      {340, kVppCodesPerVolt, 8729},   {580, kVppCodesPerVolt, 14891},
      {620, kVppCodesPerVolt, 15919},  {660, kVppCodesPerVolt, 16945},
      {940, kVppCodesPerVolt, 24135},  {1060, kVppCodesPerVolt, 27215},
      {1340, kVppCodesPerVolt, 34405}, {1460, kVppCodesPerVolt, 37485},
      {1580, kVppCodesPerVolt, 40567}, {1620, kVppCodesPerVolt, 41593},
      {1980, kVppCodesPerVolt, 50837},
  };
  for (const Case& c : cases) {
    // Through memory, so that no wider register holds the value on any processor.
    volatile double volts = c.hundredths / 100.0;
    EXPECT_EQ(VoltageCode(volts, c.factor), c.code) << c.hundredths;
  }
}

// The x87's extended precision as the reference, where long double is that
// format and runs at full precision (Windows sets the x87 to 53 bits).
#if defined(__x86_64__) && !defined(_WIN32) && LDBL_MANT_DIG == 64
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
