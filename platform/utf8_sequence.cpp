/*
 * Decodes the UTF-8 sequence starting at `at` into its length and code point. A malformed,
 * truncated, overlong, surrogate or out-of-range form gives the default Utf8Sequence, whose length
 * is 0.
 */
#include "platform/utf8_sequence.h"

namespace tolva::platform {

Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  // `at` must index a byte of `text`; only the continuation bytes are checked against the end.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads C0 and C1 are left out because every two-byte form they start is overlong, so two-byte
  // forms need no later overlong check.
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
    return {};
  }
  if (text.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(k) & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return {};
  return {length, code};
}

}  // namespace tolva::platform
