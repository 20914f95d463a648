#pragma once

// Reads of little- and big-endian fields from a byte range that never leave
// the range: a field that does not fit whole gives nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tolva::support {

// Whether `length` bytes from `offset` lie inside a range of `size` bytes,
// without overflowing on offsets taken from the data itself.
constexpr bool FitsIn(std::uint64_t size, std::uint64_t offset, std::uint64_t length) {
  return offset <= size && length <= size - offset;
}

template <typename T>
std::optional<T> ReadUnsigned(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                              bool bigEndian = false) {
  if (!FitsIn(bytes.size(), offset, sizeof(T))) return std::nullopt;
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    const std::size_t at = static_cast<std::size_t>(offset) + (bigEndian ? i : sizeof(T) - 1 - i);
    value = static_cast<T>((value << 8) | bytes[at]);
  }
  return value;
}

inline std::optional<std::uint16_t> ReadU16(std::span<const std::uint8_t> bytes,
                                            std::uint64_t offset, bool bigEndian = false) {
  return ReadUnsigned<std::uint16_t>(bytes, offset, bigEndian);
}
inline std::optional<std::uint32_t> ReadU32(std::span<const std::uint8_t> bytes,
                                            std::uint64_t offset, bool bigEndian = false) {
  return ReadUnsigned<std::uint32_t>(bytes, offset, bigEndian);
}
inline std::optional<std::uint64_t> ReadU64(std::span<const std::uint8_t> bytes,
                                            std::uint64_t offset, bool bigEndian = false) {
  return ReadUnsigned<std::uint64_t>(bytes, offset, bigEndian);
}

}  // namespace tolva::support
