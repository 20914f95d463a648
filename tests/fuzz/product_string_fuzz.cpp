// Any bytes as a USB string descriptor answer: the product string is cut at
// what arrived and at 31 characters, and never read past the answer.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/usb_transports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string product = tolva::link::DecodeProductString(std::span(data, size));
  // At most 31 characters of at most 3 UTF-8 bytes each.
  if (product.size() > 3 * tolva::link::kMaxProductChars) __builtin_trap();
  tolva::link::HasProductPrefix(product);
  return 0;
}
