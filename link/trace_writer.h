#pragma once

// The trace file: one line per transfer, "> " from host to board and "< "
// from board to host, then the bytes as upper-case hex separated by spaces.

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "link/transfer_trace.h"

namespace tolva::link {

std::string FormatTraceLine(TransferDirection direction, std::span<const std::uint8_t> bytes);

class TraceWriter final : public TransferTrace {
 public:
  // `failed` is called once, at the first line that could not be written;
  // nothing more is written after it.
  explicit TraceWriter(std::ostream& out, std::function<void()> failed = {})
      : out_(out), failed_(std::move(failed)) {}
  // Each line is flushed at once, so the trace is complete up to a crash.
  void Transfer(TransferDirection direction, std::span<const std::uint8_t> bytes) override;
  bool Failed() const { return failedOnce_; }

 private:
  std::ostream& out_;
  std::function<void()> failed_;
  bool failedOnce_ = false;
};

}  // namespace tolva::link
