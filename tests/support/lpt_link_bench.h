#pragma once

// The link over the virtual parallel port: a machine in memory whose first
// parallel port (LPT1 at 888) carries the virtual board at register level,
// the real port discovery, parallel-port transport and link above it, and a
// manual clock whose pauses are written into the port's register log.

#include <string>
#include <vector>

#include "link/dev_interfaces.h"
#include "link/lpt_link.h"
#include "link/port_discovery.h"
#include "link/programmer_link.h"
#include "link/usb_transports.h"
#include "manual_clock.h"
#include "manual_timers.h"
#include "platform/memory_device_enumeration.h"
#include "recording_messages.h"
#include "sim/virtual_board.h"
#include "sim/virtual_board_device.h"
#include "sim/virtual_parallel_port.h"
#include "single_parallel_port.h"

namespace tolva::testing {

inline sim::BoardProfile LptProfile(sim::BoardProfile profile = {}) {
  profile.transport = sim::BoardTransport::kLpt;
  return profile;
}

// Every pause is also noted in the port's log, between its register accesses.
class PausingClock final : public platform::Clock {
 public:
  explicit PausingClock(sim::VirtualParallelPort& port) : port_(port) {}
  std::uint32_t TickCount() override { return clock.TickCount(); }
  void Sleep(std::uint32_t milliseconds) override {
    port_.NotePause(milliseconds);
    clock.Sleep(milliseconds);
  }
  ManualClock clock;

 private:
  sim::VirtualParallelPort& port_;
};

struct LptLinkBench {
  explicit LptLinkBench(sim::BoardProfile profile = {})
      : board(LptProfile(std::move(profile))),
        port(board, board.Profile().lptBase),
        clock(port),
        ports({&port, &port}) {
    sim::AttachVirtualBoard(machine, link::BoardClasses(), board.Profile());
    discovery.GetPortList(true);
    port.KeepLog(true);
    lpt.SetMessageSink(&messages);
  }

  // Opens LPT1; the port's and the board's logs start empty after it.
  bool Open() {
    const bool opened = link.OpenPort("LPT1");
    port.ClearLog();
    board.ClearLog();
    return opened;
  }
  // The bytes the board took, in order, whatever the transfers.
  std::vector<std::uint8_t> Received() const {
    std::vector<std::uint8_t> bytes;
    for (const auto& transfer : board.Log()) {
      if (transfer.toBoard) bytes.insert(bytes.end(), transfer.bytes.begin(), transfer.bytes.end());
    }
    return bytes;
  }

  sim::VirtualBoard board;
  sim::VirtualParallelPort port;
  PausingClock clock;
  platform::MemoryDeviceEnumeration machine;
  link::PortDiscovery discovery{machine};
  SingleParallelPort ports;
  RecordingMessages messages;
  ManualTimers timers;
  link::UsbTransports usb{platform::UsbDrivers{}, clock};
  link::LptLink lpt{discovery, ports, clock};
  link::ProgrammerLink link{discovery, usb, lpt, timers};
};

// The register writes and pauses of a log, as "C=0C" (control), "D=AA"
// (data), "E=2D" (extended control), "pause 1000"; reads left out.
inline std::vector<std::string> Writes(const std::vector<sim::RegisterAccess>& log,
                                       std::uint16_t base = 888) {
  std::vector<std::string> lines;
  for (const auto& access : log) {
    char text[32];
    if (access.kind == sim::RegisterAccess::kPause) {
      std::snprintf(text, sizeof text, "pause %u", static_cast<unsigned>(access.address));
    } else if (access.kind == sim::RegisterAccess::kWrite) {
      const int offset = access.address - base;
      const char name = offset == 0 ? 'D' : offset == 2 ? 'C' : offset == 0x402 ? 'E' : '?';
      std::snprintf(text, sizeof text, "%c=%02X", name, access.value);
    } else {
      continue;
    }
    lines.emplace_back(text);
  }
  return lines;
}

}  // namespace tolva::testing
