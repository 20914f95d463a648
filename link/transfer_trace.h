#pragma once

// Receives every transfer between the host and the board, for the trace file.

#include <cstdint>
#include <span>

namespace tolva::link {

enum class TransferDirection { kToBoard, kFromBoard };

class TransferTrace {
 public:
  virtual ~TransferTrace() = default;
  virtual void Transfer(TransferDirection direction, std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace tolva::link
