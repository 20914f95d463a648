#pragma once

// What an emulated USB device says about itself: the facts that its sysfs
// directory shows, its descriptors, and its answers to the standard
// requests of the control pipe.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolva::testing {

struct EmulatedDeviceFacts {
  std::uint16_t vendorId = 0x04D8;
  std::uint16_t productId = 0xFE6B;
  std::uint16_t release = 0x0100;  // bcdDevice
  std::string manufacturer = "Zelmo";
  std::string product = "Norvalis-Tolva";
  std::string serial = "A001";  // none when empty
  std::uint8_t port = 1;        // its port on the root hub of bus 1: sysfs name "1-<port>"
  std::uint8_t address = 2;     // its device number on the bus
  std::uint8_t inPipe = 0x81;   // the two bulk pipes of interface 0
  std::uint8_t outPipe = 0x01;
  std::string kernelDriver = "usbserial_generic";  // bound to interface 0 until a claim
};

// The setup stage of a control request.
struct SetupPacket {
  std::uint8_t requestType = 0;
  std::uint8_t request = 0;
  std::uint16_t value = 0;
  std::uint16_t index = 0;
  std::uint16_t length = 0;

  friend bool operator==(const SetupPacket&, const SetupPacket&) = default;
};

inline constexpr std::size_t kDeviceDescriptorSize = 18;

// The device descriptor, then the whole configuration, as sysfs shows them.
std::vector<std::uint8_t> UsbDescriptors(const EmulatedDeviceFacts& facts);

// The answer to a standard request: the bytes that a request for data
// gets (before its length cuts them), none for one that sends, or nothing
// for a request the device stalls.
std::optional<std::vector<std::uint8_t>> StandardRequestAnswer(const EmulatedDeviceFacts& facts,
                                                               const SetupPacket& setup);

}  // namespace tolva::testing
