#pragma once

// The virtual Tolva board as the system's device list shows it: one USB
// board of the vendor its transport belongs to, or the first parallel port
// (LPT1) at the profile's base, so that a scan offers it like a real one.

#include <string>

#include "platform/memory_device_enumeration.h"
#include "platform/system_device_enumeration.h"
#include "sim/board_profile.h"

namespace tolva::sim {

// The USB serial number the virtual board reports.
inline constexpr const char* kVirtualBoardSerial = "TOLVA-VIRTUAL";

// The name the scan gives the virtual parallel port.
inline constexpr const char* kVirtualLptName = "LPT1";

// Adds the board to `devices`; returns its device-interface path.
std::string AttachVirtualBoard(platform::MemoryDeviceEnumeration& devices,
                               const platform::BoardDeviceClasses& classes,
                               const BoardProfile& profile);

}  // namespace tolva::sim
