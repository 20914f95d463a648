#pragma once

// tolva-duzere-cli meter METER [--seconds N] | meter scan | meter drivers:
// reads a bench meter by itself, with no board: the latest reading once a
// second until the time is up, the input ends or Ctrl-C; the meters found
// on USB; the names of the multimeter drivers. METER is as sigrok-cli's -d
// takes it, or "virtual" for the test bed's meter.

#include <optional>
#include <string>
#include <vector>

#include "platform/bench_meter.h"

namespace tolva::cli {

struct MeterRequest {
  enum class What { kRead, kScan, kDrivers };
  What what = What::kRead;
  std::string meter;
  std::optional<double> seconds;
  bool json = false;
};

bool ParseMeterRequest(const std::vector<std::string>& words, MeterRequest& request,
                       std::string& error);

// 0 after reading, 1 when the meter cannot be read or fails, 2 where no meter can be read.
int Meter(const MeterRequest& request);

// A reading as the terminal shows it: "4.9800 V DC", "0.0012 A", "overload".
std::string ReadingText(const platform::MeterReading& reading);
// A reading as a JSON object.
std::string ReadingJson(const platform::MeterReading& reading);

}  // namespace tolva::cli
