#pragma once

// The trace file: one line per transfer, "> " from host to board and "< "
// from board to host, then the bytes as upper-case hex separated by spaces.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "link/transfer_trace.h"

namespace tolva::link {

std::string FormatTraceLine(TransferDirection direction, std::span<const std::uint8_t> bytes);

class TraceWriter final : public TransferTrace {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  // Each line is flushed at once, so the trace is complete up to a crash.
  void Transfer(TransferDirection direction, std::span<const std::uint8_t> bytes) override;

 private:
  std::ostream& out_;
};

}  // namespace tolva::link
