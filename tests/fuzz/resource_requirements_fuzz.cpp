// Any bytes as a device's "BasicConfigVector": never a read outside them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/io_resource_requirements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto base = tolva::link::FirstIoRangeBase(std::span(data, size));
  if (base && size < tolva::link::kRequirementsBytesRead) __builtin_trap();
  return 0;
}
