#pragma once

// Bytes that an FTDI chip has sent and nobody has read yet. libftdi offers
// no count of waiting bytes, so they are fetched ahead into this buffer:
// the receive-queue count is its size, and reads take from it first.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/clock.h"

namespace tolva::platform {

class FtdiReceiveBuffer {
 public:
  // One read from the chip into `data`: the bytes placed (0 when none were
  // waiting), or a negative error.
  using FetchChunk = std::function<int(std::uint8_t* data, int capacity)>;

  // Bytes asked of the chip by one fetch.
  static constexpr int kChunk = 4096;
  // Beyond this the buffer fetches nothing more and the chip keeps the rest,
  // so a caller that only counts cannot make it grow without end.
  static constexpr std::size_t kCapacity = 65536;

  FtdiReceiveBuffer(FetchChunk fetch, Clock& clock);

  // Fetches once; 0, or the fetch's negative error.
  int Fetch();
  std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }
  // Fills `buffer`, fetching until it is full or `timeoutMs` has passed (at
  // least one fetch when bytes are missing). 0, or a fetch's negative error;
  // `read` counts the bytes placed either way.
  int Read(std::span<std::uint8_t> buffer, std::uint32_t timeoutMs, std::uint32_t& read);
  void Clear() { bytes_.clear(); }

 private:
  std::uint32_t Take(std::span<std::uint8_t> buffer);

  FetchChunk fetch_;
  Clock& clock_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tolva::platform
