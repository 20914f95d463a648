/*
 * Keeps bytes fetched from the chip in a vector. Fetch appends at most one chunk, Take hands out
 * the oldest bytes and removes them, and Read alternates the two until the caller's span is full
 * or the time-out passes.
 */
#include "platform/posix/ftdi_receive_buffer.h"

#include <algorithm>

namespace tolva::platform {

FtdiReceiveBuffer::FtdiReceiveBuffer(FetchChunk fetch, Clock& clock)
    : fetch_(std::move(fetch)), clock_(clock) {}

int FtdiReceiveBuffer::Fetch() {
  if (bytes_.size() >= kCapacity) return 0;
  const std::size_t kept = bytes_.size();
  // Grown first so the fetch writes straight into the vector's tail, then shrunk to what arrived:
  // 100 kept and 30 fetched leaves 130.
  bytes_.resize(kept + kChunk);
  const int result = fetch_(bytes_.data() + kept, kChunk);
  // A fetch that claims more than it was given room for is held to the room.
  bytes_.resize(kept + static_cast<std::size_t>(std::clamp(result, 0, kChunk)));
  // A positive count becomes 0; callers see the new bytes through Size.
  return std::min(result, 0);
}

int FtdiReceiveBuffer::Read(std::span<std::uint8_t> buffer, std::uint32_t timeoutMs,
                            std::uint32_t& read) {
  const std::uint32_t start = clock_.TickCount();
  read = Take(buffer);
  while (read < buffer.size()) {
    if (const int error = Fetch(); error < 0) return error;
    read += Take(buffer.subspan(read));
    // Unsigned difference: right across the tick's wrap-around.
    if (clock_.TickCount() - start >= timeoutMs) break;
  }
  return 0;
}

std::uint32_t FtdiReceiveBuffer::Take(std::span<std::uint8_t> buffer) {
  const std::size_t n = std::min(buffer.size(), bytes_.size());
  if (n == 0) return 0;
  std::copy_n(bytes_.begin(), n, buffer.begin());
  bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
  return static_cast<std::uint32_t>(n);
}

}  // namespace tolva::platform
