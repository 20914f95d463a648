#include "sim/virtual_board_device.h"

#include "platform/synthetic_device_registry.h"

namespace tolva::sim {

std::string AttachVirtualBoard(platform::MemoryDeviceEnumeration& devices,
                               const platform::BoardDeviceClasses& classes,
                               const BoardProfile& profile) {
  if (profile.transport == BoardTransport::kLpt) {
    return platform::AddParallelPort(devices, {classes.parallelPort, 0, profile.lptBase});
  }
  // WinUSB and the endpoint driver serve the Microchip-vendor board, D2XX the FTDI one.
  const auto& vendor = classes.usb[profile.transport == BoardTransport::kD2xx ? 1 : 0];
  return platform::AddUsbDevice(
      devices, {vendor.interfaceClass, vendor.vendorId, classes.productId, kVirtualBoardSerial});
}

}  // namespace tolva::sim
