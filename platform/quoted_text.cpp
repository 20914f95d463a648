#include "platform/quoted_text.h"

#include <cstdint>

namespace tolva::platform {

namespace {

// The length of the well-formed UTF-8 sequence of a printable character
// that begins `text` (none of U+0080..U+009F, surrogates or overlong
// forms); 0 when there is none.
std::size_t PrintableSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3Fu);
  }
  const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code < 0xA0) return 0;  // C1 controls
  return length;
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t maxCharacters) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string quoted;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters == maxCharacters) return quoted + "...";
    ++characters;
    const std::size_t length = PrintableSequence(text);
    if (length > 0) {
      quoted.append(text.substr(0, length));
    } else {
      const auto c = static_cast<unsigned char>(text[0]);
      quoted += "\\x";
      quoted += kDigits[c >> 4];
      quoted += kDigits[c & 0x0F];
    }
    text.remove_prefix(length > 0 ? length : 1);
  }
  return quoted;
}

}  // namespace tolva::platform
