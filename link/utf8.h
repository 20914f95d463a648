#pragma once

// Text from a board or a driver shown to the user as UTF-8.

#include <cstdint>
#include <string>

namespace tolva::link {

// Appends one character of the Basic Multilingual Plane (a UTF-16 unit).
inline void AppendUtf8(std::string& text, std::uint16_t unit) {
  if (unit < 0x80) {
    text += static_cast<char>(unit);
  } else if (unit < 0x800) {
    text += static_cast<char>(0xC0 | (unit >> 6));
    text += static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (unit >> 12));
    text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (unit & 0x3F));
  }
}

}  // namespace tolva::link
