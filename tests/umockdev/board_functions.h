#pragma once

// The virtual board's firmware behind an emulated USB device, as each of
// the two chips a board is built with presents it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/virtual_board.h"
#include "usbdevfs_device.h"

namespace tolva::testing {

// The Microchip-vendor board: its firmware's bytes on the two bulk pipes as
// they are; it knows no vendor requests.
class TolvaPipes final : public UsbFunction {
 public:
  explicit TolvaPipes(sim::VirtualBoard& board) : board_(board) {}
  std::optional<std::vector<std::uint8_t>> VendorRequest(const SetupPacket& setup) override;
  void BulkOut(std::span<const std::uint8_t> bytes) override;
  std::optional<std::vector<std::uint8_t>> BulkIn(std::size_t capacity) override;

 private:
  sim::VirtualBoard& board_;
};

// The FTDI-vendor board: the chip acknowledges its vendor requests (reset,
// purge, latency, baud rate, bit mode, …) and answers every bulk-in request
// at once, each 64-byte packet starting with its two modem-status bytes and
// carrying up to 62 bytes of the firmware's answer.
class FtdiPipes final : public UsbFunction {
 public:
  static constexpr std::uint8_t kModemStatus[2] = {0x01, 0x60};

  explicit FtdiPipes(sim::VirtualBoard& board) : board_(board) {}
  std::optional<std::vector<std::uint8_t>> VendorRequest(const SetupPacket& setup) override;
  void BulkOut(std::span<const std::uint8_t> bytes) override;
  std::optional<std::vector<std::uint8_t>> BulkIn(std::size_t capacity) override;

 private:
  sim::VirtualBoard& board_;
};

}  // namespace tolva::testing
