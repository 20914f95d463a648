#pragma once

// The virtual Tolva board as the system's device list shows it: one USB
// board of the vendor its transport belongs to, so that a scan offers it
// for connection like a real one.

#include <string>

#include "platform/memory_device_enumeration.h"
#include "platform/system_device_enumeration.h"
#include "sim/board_profile.h"

namespace tolva::sim {

// The USB serial number the virtual board reports.
inline constexpr const char* kVirtualBoardSerial = "TOLVA-VIRTUAL";

// Adds the board to `devices`; returns its device-interface path.
std::string AttachVirtualBoard(platform::MemoryDeviceEnumeration& devices,
                               const platform::BoardDeviceClasses& classes,
                               BoardTransport transport);

}  // namespace tolva::sim
