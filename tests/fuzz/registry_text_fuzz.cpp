// Any bytes as the data of a REG_SZ value. The text is well-formed UTF-8 of
// at most three bytes per UTF-16 unit, and it decodes back to the value's
// units up to its first zero character: a surrogate pair as its one
// character, an unpaired surrogate as U+FFFD, every other unit as itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/registry_string_value.h"
#include "platform/utf8_sequence.h"

namespace {

bool IsHigh(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The little-endian units before the first zero one; an odd last byte is none.
std::vector<std::uint16_t> UnitsBeforeZero(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8);
    if (unit == 0) break;
    units.push_back(unit);
  }
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string text = tolva::platform::TextOfStringValue(bytes);
  const std::vector<std::uint16_t> units = UnitsBeforeZero(bytes);
  if (text.size() > 3 * units.size()) __builtin_trap();

  std::size_t unit = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto sequence = tolva::platform::DecodeUtf8At(text, at);
    if (sequence.length == 0 || sequence.code == 0 || unit >= units.size()) __builtin_trap();
    at += sequence.length;
    const std::uint32_t here = units[unit];
    const bool paired = IsHigh(here) && unit + 1 < units.size() && IsLow(units[unit + 1]);
    if (sequence.code >= 0x10000) {
      if (!paired ||
          sequence.code != 0x10000 + ((here - 0xD800) << 10) + (units[unit + 1] - 0xDC00)) {
        __builtin_trap();
      }
      unit += 2;
    } else if (sequence.code == 0xFFFD) {
      if (here != 0xFFFD && (paired || !(IsHigh(here) || IsLow(here)))) __builtin_trap();
      unit += 1;
    } else {
      if (sequence.code != here) __builtin_trap();
      unit += 1;
    }
  }
  if (unit != units.size()) __builtin_trap();
  return 0;
}
