#pragma once

// A machine in memory: boards and parallel ports placed in the device
// registry shape, scanned by the real discovery code.

#include <string>

#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"

namespace tolva::testing {

inline constexpr const char* kEnum = "SYSTEM\\CurrentControlSet\\Enum\\";

// Adds an interface of class row `row` with its device-class key naming `instance`.
inline void AddInterface(platform::MemoryDeviceEnumeration& machine, std::size_t row,
                         const std::string& path, const std::string& instance) {
  platform::AddDeviceInterface(machine, link::DevInterfaces.at(row).GUID, path, instance);
}

inline std::string UsbPath(const std::string& field3, const char* ids = "vid_04d8&pid_fe6b") {
  return std::string("\\\\?\\usb#") + ids + "#" + field3 +
         "#{58d07210-27c1-11dd-bd0b-0800200c9a66}";
}

inline std::string LptPath(const std::string& field3) {
  return "\\\\?\\lptenum#microsoft_lptenum#" + field3 + "#{811fc6a5-f728-11d0-a537-0000f8753ed1}";
}

// A parent device recording ParentIdPrefix and its resource requirements.
inline void AddParent(platform::MemoryDeviceEnumeration& machine, const std::string& key,
                      const std::string& prefix, std::vector<std::uint8_t> requirements,
                      std::uint32_t type = platform::kRegResourceRequirementsList) {
  machine.SetText(kEnum + key, "ParentIdPrefix", prefix);
  machine.SetValue(kEnum + key + "\\LogConf", "BasicConfigVector",
                   platform::RegistryValue{type, std::move(requirements)});
}

}  // namespace tolva::testing
