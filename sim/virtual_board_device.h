#pragma once

// The virtual Tolva board as the system's device list shows it: one USB
// board, so that a scan offers it for connection like a real one.

#include <string>

#include "platform/memory_device_enumeration.h"
#include "platform/system_device_enumeration.h"

namespace tolva::sim {

// The USB serial number the virtual board reports.
inline constexpr const char* kVirtualBoardSerial = "TOLVA-VIRTUAL";

enum class VirtualBoardBus {
  kMicrochip,  // answers as the Microchip-vendor board (WinUSB or endpoint files)
  kFtdi,       // answers as the FTDI-vendor board (D2XX)
};

// Adds the board to `devices`; returns its device-interface path.
std::string AttachVirtualBoard(platform::MemoryDeviceEnumeration& devices,
                               const platform::BoardDeviceClasses& classes, VirtualBoardBus bus);

}  // namespace tolva::sim
