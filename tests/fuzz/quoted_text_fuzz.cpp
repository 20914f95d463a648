// Any bytes as input a message quotes: at most 40 characters, printable
// UTF-8 only, and the same text again when it was short and printable.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/quoted_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string quoted = tolva::platform::QuotedText(text);
  if (quoted.size() > tolva::platform::kQuotedCharacters * 4 + 3) __builtin_trap();
  std::size_t characters = 0;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const auto c = static_cast<unsigned char>(quoted[i]);
    if (c < 0x20 || c == 0x7F) __builtin_trap();
    if ((c & 0xC0) != 0x80) ++characters;
  }
  // "\xNN" counts as its four characters here.
  if (characters > tolva::platform::kQuotedCharacters * 4 + 3) __builtin_trap();
  if (size <= tolva::platform::kQuotedCharacters && quoted.size() == size && quoted != text) {
    __builtin_trap();
  }
  return 0;
}
