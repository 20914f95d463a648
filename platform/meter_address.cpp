/*
 * Splits a meter's name text at colons into a driver name and key=value options, refusing the
 * whole text at the first part that breaks a rule, so no partly parsed address is returned.
 */
#include "platform/meter_address.h"

#include <algorithm>

namespace tolva::platform {

namespace {

// Driver names are lower-case letters, digits and dashes ("uni-t-ut61e").
bool DriverName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// The options a meter is found by; anything else is the meter's own setting.
bool KnownKey(const std::string& key) {
  return key == "conn" || key == "serialcomm";
}

}  // namespace

std::optional<MeterAddress> ParseMeterAddress(const std::string& text) {
  if (text.size() > 512) return std::nullopt;
  MeterAddress address;
  std::size_t colon = text.find(':');
  // With no colon, substr takes the whole text: "uni-t-ut61e" alone is a driver without options.
  address.driver = text.substr(0, colon);
  if (!DriverName(address.driver)) return std::nullopt;
  while (colon != std::string::npos) {
    const std::size_t start = colon + 1;
    const std::size_t equals = text.find('=', start);
    if (equals == std::string::npos) return std::nullopt;
    std::string key = text.substr(start, equals - start);
    // The next colon is searched from the "=", so a value may hold "=" but no colon: "conn=a=b"
    // gives the value "a=b".
    colon = text.find(':', equals);
    std::string value =
        text.substr(equals + 1, colon == std::string::npos ? colon : colon - equals - 1);
    if (!KnownKey(key) || value.empty()) return std::nullopt;
    for (const auto& option : address.options) {
      // A repeated key is refused; as only two keys are known, at most two options survive.
      if (option.first == key) return std::nullopt;
    }
    address.options.emplace_back(std::move(key), std::move(value));
  }
  return address;
}

}  // namespace tolva::platform
