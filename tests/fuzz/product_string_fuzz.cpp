// Any bytes as a USB string descriptor answer: the product string is cut at
// what arrived and at 31 UTF-16 units, never read past the answer, and is
// well-formed UTF-8 whatever the units (a lone surrogate shows as U+FFFD).

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/usb_transports.h"
#include "platform/utf8_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string product = tolva::link::DecodeProductString(std::span(data, size));
  // At most 31 units, each at most 3 UTF-8 bytes (a pair of them 4 bytes).
  if (product.size() > 3 * tolva::link::kMaxProductChars) __builtin_trap();
  for (std::size_t at = 0; at < product.size();) {
    const auto sequence = tolva::platform::DecodeUtf8At(product, at);
    if (sequence.length == 0) __builtin_trap();
    at += sequence.length;
  }
  tolva::link::HasProductPrefix(product);
  return 0;
}
