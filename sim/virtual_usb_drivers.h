#pragma once

// The virtual board behind the three USB driver stacks. The board sits
// behind the one its profile names; the other two are present but find no
// device. Faults that real drivers show can be switched on for tests.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/usb_drivers.h"
#include "sim/virtual_board.h"

namespace tolva::sim {

struct DriverFaults {
  bool winUsbMissing = false;             // winusb library absent
  bool d2xxMissing = false;               // no D2XX library
  bool endpointWriteFails = false;        // only the read half of the endpoint files opens
  bool descriptorFails = false;           // the product string request fails
  std::uint8_t descriptorType = 3;        // the type byte the descriptor answer carries
  std::uint32_t writeLimit = 0xFFFFFFFF;  // a write sends at most this many bytes
  bool readEndOfFile = false;             // reads end with end-of-file
};

// What the drivers hold open, for tests to look at.
struct DriverState {
  bool winUsbBound = false;
  bool winUsbDeviceOpen = false;
  bool winUsbInitialized = false;
  bool endpointReadOpen = false;
  bool endpointWriteOpen = false;
  bool d2xxBound = false;
  bool d2xxOpen = false;
  std::uint32_t abandoned = 0;         // transfers aborted or cancelled
  std::vector<std::string> d2xxCalls;  // the D2XX calls, in order
};

class VirtualUsbDrivers {
 public:
  VirtualUsbDrivers(VirtualBoard& board, std::string devicePath, platform::Clock& clock);
  ~VirtualUsbDrivers();

  platform::UsbDrivers Drivers();
  DriverFaults& Faults() { return faults_; }
  const DriverState& State() const { return state_; }
  const std::string& DevicePath() const { return devicePath_; }

 private:
  class WinUsb;
  class Endpoints;
  class D2xx;
  class WaitingRead;
  friend class WinUsb;
  friend class Endpoints;
  friend class D2xx;

  bool IsBoardPath(const std::string& path) const;
  std::vector<std::uint8_t> ProductDescriptor() const;
  platform::TransferStart ReadFromBoard(std::uint8_t* buffer, std::uint32_t count);
  platform::TransferStart WriteToBoard(const std::uint8_t* buffer, std::uint32_t count);
  // The board takes bytes; its answer arrives after the profile's delay.
  void Received(std::span<const std::uint8_t> bytes);
  // An answer waits and its delay has passed.
  bool AnswerReady();
  // Up to `count` answer bytes, at most the profile's chunk.
  std::uint32_t SendAnswer(std::span<std::uint8_t> buffer);

  VirtualBoard& board_;
  std::string devicePath_;
  platform::Clock& clock_;
  DriverFaults faults_;
  DriverState state_;
  std::uint32_t readyAt_ = 0;  // the tick the last answer arrives at
  std::unique_ptr<WinUsb> winUsb_;
  std::unique_ptr<Endpoints> endpoints_;
  std::unique_ptr<D2xx> d2xx_;
};

}  // namespace tolva::sim
