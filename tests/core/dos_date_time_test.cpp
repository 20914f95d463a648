// The DOS date-time of a build stamp: decoded exactly, refused when it is not
// a date, and written back the same way.

#include <gtest/gtest.h>

#include <optional>

#include "support/dos_date_time.h"

namespace {

using tolva::support::DecodeDosDateTime;
using tolva::support::EncodeDosDateTime;
using tolva::support::TDateTime;

// Builds a stamp field by field, so that each case spoils exactly one field.
constexpr std::uint32_t Stamp(int year, int month, int day, int hour, int minute, int halfSeconds) {
  // Packs the DOS layout: years since 1980 from bit 25, month from 21, day from 16, hour from 11,
  // minute from 5, and seconds halved in the low five bits, so 29 there means 58 seconds.
  return static_cast<std::uint32_t>(((year - 1980) << 25) | (month << 21) | (day << 16) |
                                    (hour << 11) | (minute << 5) | halfSeconds);
}

struct DecodeCase {
  const char* what;
  std::uint32_t stamp;
  std::optional<TDateTime> expected;
};

TEST(DosDateTime, DecodesDatesAndRefusesWhatIsNotOne) {
  // Zero is refused because its month and day are 0; the last moment is year 1980 + 127, the most
  // seven bits hold; 2100 is no leap year while 2000 is, being divisible by 400; a seconds field
  // of 30 would mean 60 seconds.
  const DecodeCase cases[] = {
      {"the stamp 4C8592D5", 0x4C8592D5, TDateTime{2018, 4, 5, 18, 22, 42}},
      {"zero", 0, std::nullopt},
      {"first moment", Stamp(1980, 1, 1, 0, 0, 0), TDateTime{1980, 1, 1, 0, 0, 0}},
      {"last moment", Stamp(2107, 12, 31, 23, 59, 29), TDateTime{2107, 12, 31, 23, 59, 58}},
      {"month 0", Stamp(2020, 0, 10, 12, 0, 0), std::nullopt},
      {"month 13", Stamp(2020, 13, 10, 12, 0, 0), std::nullopt},
      {"day 0", Stamp(2020, 5, 0, 12, 0, 0), std::nullopt},
      {"31 April", Stamp(2020, 4, 31, 12, 0, 0), std::nullopt},
      {"31 February", Stamp(2020, 2, 31, 12, 0, 0), std::nullopt},
      {"29 February in a leap year", Stamp(2020, 2, 29, 1, 2, 3), TDateTime{2020, 2, 29, 1, 2, 6}},
      {"29 February in 2000", Stamp(2000, 2, 29, 0, 0, 0), TDateTime{2000, 2, 29, 0, 0, 0}},
      {"29 February in another year", Stamp(2019, 2, 29, 1, 2, 3), std::nullopt},
      {"29 February in 2100", Stamp(2100, 2, 29, 0, 0, 0), std::nullopt},
      {"hour 24", Stamp(2020, 5, 10, 24, 0, 0), std::nullopt},
      {"minute 60", Stamp(2020, 5, 10, 12, 60, 0), std::nullopt},
      {"seconds field 30", Stamp(2020, 5, 10, 12, 0, 30), std::nullopt},
      {"seconds field 31", Stamp(2020, 5, 10, 12, 0, 31), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeDosDateTime(c.stamp), c.expected) << c.what;
  }
}

TEST(DosDateTime, EncodesWhatItDecodesAndRefusesWhatItCannotHold) {
  EXPECT_EQ(EncodeDosDateTime({2018, 4, 5, 18, 22, 42}), 0x4C8592D5u);
  // 43 seconds halve to 21, the same field as 42.
  EXPECT_EQ(EncodeDosDateTime({2018, 4, 5, 18, 22, 43}), 0x4C8592D5u) << "odd seconds round down";
  // Years before 1980 or past 2107, a 29 February outside a leap year, and hour 24 have no stamp.
  EXPECT_EQ(EncodeDosDateTime({1979, 12, 31, 23, 59, 59}), std::nullopt);
  EXPECT_EQ(EncodeDosDateTime({2108, 1, 1, 0, 0, 0}), std::nullopt);
  EXPECT_EQ(EncodeDosDateTime({2019, 2, 29, 0, 0, 0}), std::nullopt);
  EXPECT_EQ(EncodeDosDateTime({2019, 3, 1, 24, 0, 0}), std::nullopt);
}

TEST(DosDateTime, UnixSecondsAreTakenInUtc) {
  using tolva::support::DateTimeFromUnixSeconds;
  EXPECT_EQ(DateTimeFromUnixSeconds(0), (TDateTime{1970, 1, 1, 0, 0, 0}));
  // 1522952562 is the moment of the 0x4C8592D5 stamp, read as UTC.
  EXPECT_EQ(DateTimeFromUnixSeconds(1522952562), (TDateTime{2018, 4, 5, 18, 22, 42}));
  EXPECT_EQ(DateTimeFromUnixSeconds(951782400), (TDateTime{2000, 2, 29, 0, 0, 0}));
  // 4102444799 is above 2147483647, so the seconds must not be taken as a 32-bit signed value.
  EXPECT_EQ(DateTimeFromUnixSeconds(4102444799), (TDateTime{2099, 12, 31, 23, 59, 59}));
}

TEST(DosDateTime, DatesAreDayMonthYearWithFullStops) {
  using tolva::support::FormatDate;
  // Day and month are padded to two digits.
  EXPECT_EQ(FormatDate({2018, 4, 5, 18, 22, 42}), "05.04.2018");
  EXPECT_EQ(FormatDate(tolva::support::kNoBuildDate), "01.01.2000");
  EXPECT_EQ(FormatDate({2107, 12, 31, 0, 0, 0}), "31.12.2107");
}

}  // namespace
