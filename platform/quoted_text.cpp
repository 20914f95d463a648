#include "platform/quoted_text.h"

#include "platform/utf8_sequence.h"

namespace tolva::platform {

namespace {

// The length of the sequence of a printable character that begins `text`
// (printable ASCII, or a well-formed sequence of U+00A0 or above: no C1
// controls); 0 when there is none.
std::size_t PrintableSequence(std::string_view text) {
  const Utf8Sequence sequence = DecodeUtf8At(text, 0);
  if (sequence.length == 1) return sequence.code >= 0x20 && sequence.code < 0x7F ? 1 : 0;
  return sequence.code >= 0xA0 ? sequence.length : 0;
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
