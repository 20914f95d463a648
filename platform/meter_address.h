#pragma once

// The text that names a meter, as sigrok-cli's -d takes it: the driver's
// name, then options as key=value, each after a colon:
// "scpi-dmm:conn=tcp-raw/127.0.0.1/5025", "uni-t-ut61e:conn=/dev/ttyUSB0".

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolva::platform {

struct MeterAddress {
  std::string driver;
  std::vector<std::pair<std::string, std::string>> options;  // in the order given
};

// Nothing for a text that is no such name: an empty or odd driver name, an
// option without "=", an empty key or value, an option other than conn and
// serialcomm, a key given twice.
std::optional<MeterAddress> ParseMeterAddress(const std::string& text);

}  // namespace tolva::platform
