/*
 * Reads REG_SZ bytes as little-endian UTF-16 units, low byte first, stopping at the first zero
 * unit or the last whole pair, and converts them with Utf8FromUtf16.
 */
#include "platform/registry_string_value.h"

#include "platform/utf16_text.h"

namespace tolva::platform {

std::string TextOfStringValue(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    if (unit == u'\0') break;
    text += unit;
  }
  return Utf8FromUtf16(text);
}

}  // namespace tolva::platform
