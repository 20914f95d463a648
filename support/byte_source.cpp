/*
 * Serves ByteSource reads from a span in memory, refusing any read that does not fit within it
 * rather than filling part of the output.
 */
#include "support/byte_source.h"

#include <algorithm>

#include "support/little_endian.h"

namespace tolva::support {

bool MemoryByteSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (!FitsIn(bytes_.size(), offset, out.size())) return false;
  const auto from = bytes_.subspan(static_cast<std::size_t>(offset), out.size());
  std::copy(from.begin(), from.end(), out.begin());
  return true;
}

}  // namespace tolva::support
