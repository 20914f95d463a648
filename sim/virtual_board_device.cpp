#include "sim/virtual_board_device.h"

#include "platform/synthetic_device_registry.h"

namespace tolva::sim {

std::string AttachVirtualBoard(platform::MemoryDeviceEnumeration& devices,
                               const platform::BoardDeviceClasses& classes, VirtualBoardBus bus) {
  const auto& vendor = classes.usb[bus == VirtualBoardBus::kMicrochip ? 0 : 1];
  return platform::AddUsbDevice(
      devices, {vendor.interfaceClass, vendor.vendorId, classes.productId, kVirtualBoardSerial});
}

}  // namespace tolva::sim
