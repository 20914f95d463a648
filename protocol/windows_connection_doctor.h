#pragma once

// The connection doctor on Windows: from the devices the set-up services list,
// the driver bound to each, the libraries the program loads and the parallel
// ports, the findings with their fixes.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows_machine_facts.h"
#include "protocol/connection_doctor.h"

namespace tolva::protocol {

// The vendor and product of a USB device instance ("USB\VID_04D8&PID_FE6B\A001");
// nothing when the instance names no four-digit pair.
std::optional<std::pair<std::uint16_t, std::uint16_t>> UsbIdsOfInstance(
    const std::string& instanceId);

// Whether a device-interface path is an interface of this device instance.
bool IsInterfaceOfInstance(const std::string& interfacePath, const std::string& instanceId);

std::vector<Finding> DiagnoseWindows(const platform::WindowsMachineFacts& facts);

}  // namespace tolva::protocol
