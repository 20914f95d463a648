#pragma once

// The device enumeration of the system the program runs on.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/device_enumeration.h"

namespace tolva::platform {

// Where systems without interface classes of their own present what they
// find: boards by vendor, and parallel ports.
struct BoardDeviceClasses {
  struct UsbVendorClass {
    std::uint16_t vendorId = 0;
    Guid interfaceClass;
  };
  std::array<UsbVendorClass, 2> usb;  // a board of this vendor is presented under this class
  std::uint16_t productId = 0;
  Guid parallelPort;
};

std::unique_ptr<DeviceEnumeration> CreateSystemDeviceEnumeration(const BoardDeviceClasses& classes);

}  // namespace tolva::platform
