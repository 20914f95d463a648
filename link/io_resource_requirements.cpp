/*
 * Reads a parallel port's I/O base from a raw resource requirements list. After a size check, the
 * byte at the type offset must mark a port range and the range length must be 8. The minimum
 * address is then read as a little-endian 32-bit value.
 */
#include "link/io_resource_requirements.h"

namespace tolva::link {

namespace {

constexpr std::size_t kResourceTypeOffset = 41;
constexpr std::size_t kRangeLengthOffset = 48;
constexpr std::size_t kMinimumAddressOffset = 56;
constexpr std::uint8_t kResourceTypePort = 1;
constexpr std::uint32_t kParallelPortRangeLength = 8;

// Little-endian: bytes 0x78 0x03 0x00 0x00 give 0x378, that is 888.
std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) |
         static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

}  // namespace

std::optional<std::uint32_t> FirstIoRangeBase(std::span<const std::uint8_t> requirements) {
  // The last byte read is offset 56 + 3 = 59, so at least 60 bytes keep every read in bounds.
  if (requirements.size() < kRequirementsBytesRead) return std::nullopt;
  if (requirements[kResourceTypeOffset] != kResourceTypePort) return std::nullopt;
  if (ReadLe32(requirements, kRangeLengthOffset) != kParallelPortRangeLength) return std::nullopt;
  return ReadLe32(requirements, kMinimumAddressOffset);
}

}  // namespace tolva::link
