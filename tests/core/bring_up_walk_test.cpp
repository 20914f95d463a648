// Readings as a person types them from a meter.

#include <gtest/gtest.h>

#include <optional>

#include "protocol/bring_up_walk.h"

namespace tolva::protocol {
namespace {

// A comma serves as the decimal point, spaces around the number and one unit letter after it are
// allowed, and a sign may lead; exponents, "nan", grouping separators, a second point or sign, and
// words after the number are all refused.
TEST(ParseReading, PointCommaAndUnitAreTakenAnythingElseIsRefused) {
  struct Case {
    const char* typed;
    std::optional<double> value;
  };
  for (const Case& c :
       {Case{"4.98", 4.98}, Case{"4,98", 4.98}, Case{" 2,04 V ", 2.04}, Case{"5В", 5.0},
        Case{"+0.5", 0.5}, Case{"-0,02", -0.02}, Case{"13", 13.0}, Case{"", std::nullopt},
        Case{"V", std::nullopt}, Case{"1,234.5", std::nullopt}, Case{"1.2.3", std::nullopt},
        Case{"abc", std::nullopt}, Case{"5 volts", std::nullopt}, Case{"1e3", std::nullopt},
        Case{"nan", std::nullopt}, Case{"--1", std::nullopt}, Case{",", std::nullopt}}) {
    // Starting at -1 makes a success that never wrote the value fail every comparison.
    double value = -1;
    const bool parsed = ParseReading(c.typed, value);
    EXPECT_EQ(parsed, c.value.has_value()) << c.typed;
    if (parsed && c.value) {
      EXPECT_DOUBLE_EQ(value, *c.value) << c.typed;
    }
  }
}

}  // namespace
}  // namespace tolva::protocol
