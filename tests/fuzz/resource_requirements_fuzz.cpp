// Any bytes as a device's "BasicConfigVector": never a read outside them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/io_resource_requirements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto base = tolva::link::FirstIoRangeBase(std::span(data, size));
  if (base && size < tolva::link::kRequirementsBytesRead) __builtin_trap();
  // A base exactly for a port range of 8 bytes (type 1 at 41, length at 48),
  // and it is the minimum address at 56, as sent.
  const auto le32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                      static_cast<std::uint32_t>(data[at + 3]) << 24);
  };
  const bool port = size >= tolva::link::kRequirementsBytesRead && data[41] == 1 && le32(48) == 8;
  if (base.has_value() != port || (base && *base != le32(56))) __builtin_trap();
  return 0;
}
