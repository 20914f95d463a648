#pragma once

// The DOS date-time that stamps a build: the high 16 bits are the date (bits
// 15-9 year - 1980, 8-5 month, 4-0 day), the low 16 bits the time (15-11
// hours, 10-5 minutes, 4-0 seconds / 2).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tolva::support {

struct TDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto operator<=>(const TDateTime&) const = default;
};

// The date shown when a program carries no readable build stamp.
inline constexpr TDateTime kNoBuildDate{2000, 1, 1, 0, 0, 0};

// Nothing when a field is out of its range (month 0 or 13, 31 February, hour
// 24, minute 60, a seconds field of 30 or more, a stamp of zero): such a stamp
// is not a date, and rolling it over would show a date the build never had.
std::optional<TDateTime> DecodeDosDateTime(std::uint32_t stamp);

// Odd seconds round down, as the format holds only even ones. Nothing for a
// date the format cannot hold (before 1980, after 2107) or that does not exist.
std::optional<std::uint32_t> EncodeDosDateTime(const TDateTime& when);

// A point in time given as seconds since 1970-01-01 00:00 UTC, in UTC.
TDateTime DateTimeFromUnixSeconds(std::int64_t seconds);

// "dd.mm.yyyy": full stops whatever the locale, four-digit year.
std::string FormatDate(const TDateTime& when);

}  // namespace tolva::support
