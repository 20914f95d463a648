#pragma once

// The whole link against the virtual board: a machine in memory with the
// board attached, the board behind its simulated drivers, the real port
// discovery, USB transports and link above them.

#include <string>
#include <vector>

#include "link/dev_interfaces.h"
#include "link/lpt_transport.h"
#include "link/port_discovery.h"
#include "link/programmer_link.h"
#include "link/usb_transports.h"
#include "manual_clock.h"
#include "manual_timers.h"
#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"
#include "sim/virtual_board.h"
#include "sim/virtual_board_device.h"
#include "sim/virtual_usb_drivers.h"

namespace tolva::testing {

struct VirtualLinkBench {
  explicit VirtualLinkBench(sim::BoardProfile profile = {})
      : board(std::move(profile)),
        path(sim::AttachVirtualBoard(machine, link::BoardClasses(), board.Profile())),
        drivers(board, path, clock) {}

  // Opens the board's port ("USB"); the board's log starts empty after it.
  bool Open() {
    discovery.GetPortList(true);
    const bool opened = link.OpenPort("USB");
    board.ClearLog();
    return opened;
  }
  void Write(std::initializer_list<std::uint8_t> bytes) {
    for (auto b : bytes) link.WriteByte(b);
  }
  std::vector<std::uint8_t> Read(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(link.ReadByte());
    return bytes;
  }
  // The transfers the board saw, host to board ("> ") and back ("< ").
  std::vector<sim::LoggedTransfer> Log() const { return board.Log(); }

  sim::VirtualBoard board;
  platform::MemoryDeviceEnumeration machine;
  std::string path;
  ManualClock clock;
  ManualTimers timers;
  sim::VirtualUsbDrivers drivers;
  link::PortDiscovery discovery{machine};
  link::UsbTransports usb{drivers.Drivers(), clock};
  link::UnavailableLptTransport lpt;
  link::ProgrammerLink link{discovery, usb, lpt, timers};
};

inline sim::LoggedTransfer ToBoard(std::vector<std::uint8_t> bytes) {
  return {true, bytes};
}
inline sim::LoggedTransfer FromBoard(std::vector<std::uint8_t> bytes) {
  return {false, bytes};
}

}  // namespace tolva::testing
