#pragma once

// Presents devices found by other means (sysfs, the virtual board) in the
// shape of the Windows device registry: an interface path per device, the
// device-class key naming its instance, and for parallel ports the parent
// key with its I/O range, so that one naming code serves every system.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device_enumeration.h"
#include "platform/memory_device_enumeration.h"

namespace tolva::platform {

struct UsbDeviceFacts {
  Guid interfaceClass;  // the class the device's driver exposes
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string instance;  // serial number, or where the device sits (e.g. "3-1.2")
};

struct ParallelPortFacts {
  Guid interfaceClass;
  int portNumber = 0;  // 0 for the first port; named LPT<portNumber + 1>
  std::uint32_t ioBase = 0;
};

// An interface of the class at `path`, whose device-class key names the
// device instance behind it.
void AddDeviceInterface(MemoryDeviceEnumeration& model, const Guid& interfaceClass,
                        const std::string& path, const std::string& deviceInstance);

// The instance as a path field: characters that would break the fields
// ("#", "&", "\", "/", control characters) become "_"; an empty one is "0".
std::string PathSafeInstance(std::string instance);

// Path written for the device; its third "#" field is the instance,
// with characters that would break the fields replaced by "_".
std::string AddUsbDevice(MemoryDeviceEnumeration& model, const UsbDeviceFacts& facts);
std::string AddParallelPort(MemoryDeviceEnumeration& model, const ParallelPortFacts& facts);

// A resource requirements list ("BasicConfigVector") with one alternative
// list holding one descriptor: an I/O range of `length` ports from `base`.
std::vector<std::uint8_t> EncodeIoRangeRequirements(std::uint32_t base, std::uint32_t length = 8);

}  // namespace tolva::platform
