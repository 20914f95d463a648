#pragma once

// A virtual board inside an emulated USB device, ready to be plugged into a
// test bed: its firmware model, the pipes of its chip, and the device.

#include <cstdint>
#include <memory>
#include <vector>

#include "board_functions.h"
#include "sim/virtual_board.h"
#include "usbdevfs_device.h"

namespace tolva::testing {

// The facts of the two boards as they come from the maker.
inline EmulatedDeviceFacts MicrochipBoardFacts() {
  return {};
}
inline EmulatedDeviceFacts FtdiBoardFacts() {
  EmulatedDeviceFacts facts;
  facts.vendorId = 0x0403;
  facts.release = 0x0600;
  facts.manufacturer = "FTDI";
  facts.product = "KordUSB for Norvalis";
  facts.serial = "FT5X1QZ";
  facts.port = 2;
  facts.address = 3;
  facts.inPipe = 0x81;
  facts.outPipe = 0x02;
  facts.kernelDriver = "ftdi_sio";
  return facts;
}

class EmulatedBoard {
 public:
  explicit EmulatedBoard(EmulatedDeviceFacts facts, sim::BoardProfile profile = {})
      : board_(std::move(profile)),
        pipes_(facts.vendorId == 0x0403 ? std::unique_ptr<UsbFunction>(new FtdiPipes(board_))
                                        : std::unique_ptr<UsbFunction>(new TolvaPipes(board_))),
        device_(std::move(facts), *pipes_) {}

  UsbdevfsDevice& Device() { return device_; }
  // The firmware model, looked at or changed while the device's handler waits.
  template <typename Use>
  auto WithBoard(Use use) {
    return device_.Locked([&] { return use(board_); });
  }
  // Every byte the board received, in order.
  std::vector<std::uint8_t> Received() {
    return WithBoard([](sim::VirtualBoard& board) {
      std::vector<std::uint8_t> bytes;
      for (const auto& transfer : board.Log()) {
        if (transfer.toBoard)
          bytes.insert(bytes.end(), transfer.bytes.begin(), transfer.bytes.end());
      }
      return bytes;
    });
  }
  void ClearLog() {
    WithBoard([](sim::VirtualBoard& board) { board.ClearLog(); });
  }

 private:
  sim::VirtualBoard board_;
  std::unique_ptr<UsbFunction> pipes_;
  UsbdevfsDevice device_;
};

}  // namespace tolva::testing
