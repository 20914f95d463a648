/*
 * Turns each transfer into one text line and writes it through TraceWriter, which stops writing
 * for good after the first failed write.
 */
#include "link/trace_writer.h"

namespace tolva::link {

std::string FormatTraceLine(TransferDirection direction, std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line = direction == TransferDirection::kToBoard ? ">" : "<";
  for (std::uint8_t byte : bytes) {
    line += ' ';
    // The high nibble comes first, so byte 0x3A gives " 3A".
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0x0F];
  }
  return line;
}

void TraceWriter::Transfer(TransferDirection direction, std::span<const std::uint8_t> bytes) {
  if (failedOnce_) return;
  out_ << FormatTraceLine(direction, bytes) << '\n' << std::flush;
  if (out_) return;
  failedOnce_ = true;
  if (failed_) failed_();
}

}  // namespace tolva::link
