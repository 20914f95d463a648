/*
 * Packs and unpacks the 32-bit DOS build stamp, converts Unix seconds to a UTC date and time, and
 * formats dates. Decoding and encoding share the IsDate and IsTime checks. As a result, any stamp
 * that decodes encodes back to the same stamp, and an impossible calendar date is refused in both
 * directions.
 */
#include "support/dos_date_time.h"

#include <chrono>
#include <cstdio>

namespace tolva::support {

namespace {

// ok() rejects days past the end of the month: 2023-02-29 fails, while 2024-02-29 passes.
bool IsDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return date.ok();
}

bool IsTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace

std::optional<TDateTime> DecodeDosDateTime(std::uint32_t stamp) {
  const std::uint32_t date = stamp >> 16;
  const std::uint32_t time = stamp & 0xFFFFu;
  TDateTime when;
  // Seven year bits cover 1980 to 2107.
  when.year = 1980 + static_cast<int>(date >> 9);
  when.month = static_cast<int>((date >> 5) & 0x0Fu);
  when.day = static_cast<int>(date & 0x1Fu);
  when.hour = static_cast<int>(time >> 11);
  when.minute = static_cast<int>((time >> 5) & 0x3Fu);
  // The format stores seconds in two-second steps, so a field of 17 means 34 seconds. Fields of 30
  // and above give 60 or more, which IsTime rejects.
  when.second = static_cast<int>(time & 0x1Fu) * 2;
  // A zero stamp gives month 0 and day 0, and is refused here.
  if (!IsDate(when.year, when.month, when.day)) return std::nullopt;
  if (!IsTime(when.hour, when.minute, when.second)) return std::nullopt;
  return when;
}

std::optional<std::uint32_t> EncodeDosDateTime(const TDateTime& when) {
  if (when.year < 1980 || when.year > 1980 + 127) return std::nullopt;
  if (!IsDate(when.year, when.month, when.day)) return std::nullopt;
  if (!IsTime(when.hour, when.minute, when.second)) return std::nullopt;
  const auto date =
      static_cast<std::uint32_t>(((when.year - 1980) << 9) | (when.month << 5) | when.day);
  const auto time =
      static_cast<std::uint32_t>((when.hour << 11) | (when.minute << 5) | (when.second / 2));
  return (date << 16) | time;
}

TDateTime DateTimeFromUnixSeconds(std::int64_t seconds) {
  using namespace std::chrono;
  // floor rounds toward earlier days, which keeps times before 1970 on the right date: -1 gives
  // 1969-12-31 23:59:59.
  const sys_seconds point{std::chrono::seconds{seconds}};
  const sys_days day = floor<days>(point);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> time{point - day};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}

std::string FormatDate(const TDateTime& when) {
  char text[48];
  // 2024-03-07 gives 07.03.2024.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", when.day, when.month, when.year);
  return text;
}

}  // namespace tolva::support
