#pragma once

// The resource requirements list that the device registry keeps for a
// device ("BasicConfigVector"): only its first descriptor matters here.

#include <cstdint>
#include <optional>
#include <span>

namespace tolva::link {

// The bytes that are read: up to and including the low word of the first
// descriptor's minimum address.
inline constexpr std::size_t kRequirementsBytesRead = 60;

// The I/O base of a parallel port: the first descriptor of the first
// alternative list must be an I/O port range (type 1) of length 8. A shorter
// value, or any other first descriptor, gives no base.
std::optional<std::uint32_t> FirstIoRangeBase(std::span<const std::uint8_t> requirements);

}  // namespace tolva::link
