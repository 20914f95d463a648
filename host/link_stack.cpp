/*
 * Builds and owns, in one Parts object, everything a program needs to reach a board. That means
 * the system's device enumeration and drivers, an optional virtual board laid over them, port
 * discovery, the USB and parallel-port links, the programmer link and an optional trace file.
 * Create reads the options, builds Parts, then opens the trace; any failure gives null with a
 * reason. The accessors return references into Parts that live as long as the LinkStack.
 */
#include "host/link_stack.h"

#include <optional>

#include "host/system_drivers.h"
#include "link/d2xx_library.h"
#include "link/dev_interfaces.h"
#include "link/lpt_link.h"
#include "link/trace_writer.h"
#include "link/usb_transports.h"
#include "platform/clock.h"
#include "platform/long_wait_clock.h"
#include "platform/memory_device_enumeration.h"
#include "platform/overlay_device_enumeration.h"
#include "platform/overlay_parallel_ports.h"
#include "platform/overlay_usb_drivers.h"
#include "platform/quoted_text.h"
#include "platform/system_device_enumeration.h"
#include "sim/board_profile.h"
#include "sim/virtual_board_device.h"
#include "sim/virtual_parallel_port.h"
#include "sim/virtual_usb_drivers.h"

namespace tolva::host {

namespace {

// A wait the user at the window notices.
constexpr std::uint32_t kLongWaitMs = 100;

}  // namespace

// Declared in the order they are built; destroyed in reverse, link first.
struct LinkStack::Parts {
  // Members are initialized in declaration order, not in this list's order, so each may use only
  // members declared above it: devices uses virtualDevices, and d2xxLibrary and systemPorts use
  // libraries.
  Parts(link::TimerService& timers, std::optional<sim::BoardProfile> profile)
      : waitClock(platform::SystemClock(), kLongWaitMs),
        systemDevices(platform::CreateSystemDeviceEnumeration(link::BoardClasses())),
        devices(*systemDevices, virtualDevices),
        discovery(devices),
        d2xxLibrary(libraries, kD2xxLibraryFiles),
        systemDrivers(MakeSystemUsbDrivers(d2xxLibrary, libraries, waitClock)),
        systemPorts(libraries) {
    // Without a profile these stay default-constructed, and virtualPath stays empty, when the
    // overlays below are built.
    platform::UsbDrivers virtualUsb;
    platform::ParallelPortAccess virtualLpt;
    std::string virtualPath;
    if (profile) {
      board = std::make_unique<sim::VirtualBoard>(std::move(*profile));
      virtualPath = sim::AttachVirtualBoard(virtualDevices, link::BoardClasses(), board->Profile());
      virtualDrivers = std::make_unique<sim::VirtualUsbDrivers>(*board, virtualPath, waitClock);
      virtualUsb = virtualDrivers->Drivers();
      // A virtual parallel port exists only for a profile whose transport is the parallel port, at
      // the profile's base address; the one port object fills both slots of the access pair.
      if (board->Profile().transport == sim::BoardTransport::kLpt) {
        virtualPort = std::make_unique<sim::VirtualParallelPort>(*board, board->Profile().lptBase);
        virtualLpt = {virtualPort.get(), virtualPort.get()};
      }
    }
    drivers = std::make_unique<platform::OverlayUsbDrivers>(systemDrivers->Drivers(), virtualUsb,
                                                            virtualPath);
    usb = std::make_unique<link::UsbTransports>(drivers->Drivers(), waitClock);
    ports = std::make_unique<platform::OverlayParallelPorts>(systemPorts, virtualLpt,
                                                             sim::kVirtualLptName);
    lpt = std::make_unique<link::LptLink>(discovery, *ports, waitClock);
    link = std::make_unique<link::ProgrammerLink>(discovery, *usb, *lpt, timers);
  }

  platform::LongWaitClock waitClock;  // every wait for the board goes through it
  std::unique_ptr<platform::DeviceEnumeration> systemDevices;
  platform::MemoryDeviceEnumeration virtualDevices;
  platform::OverlayDeviceEnumeration devices;
  link::PortDiscovery discovery;
  SystemLibraries libraries;
  link::D2xxLibrary d2xxLibrary;
  std::unique_ptr<platform::SystemUsbDrivers> systemDrivers;
  std::unique_ptr<sim::VirtualBoard> board;
  std::unique_ptr<sim::VirtualUsbDrivers> virtualDrivers;
  std::unique_ptr<platform::OverlayUsbDrivers> drivers;
  std::unique_ptr<link::UsbTransports> usb;
  SystemParallelPorts systemPorts;
  std::unique_ptr<sim::VirtualParallelPort> virtualPort;
  std::unique_ptr<platform::OverlayParallelPorts> ports;
  std::unique_ptr<link::LptLink> lpt;
  std::ofstream traceFile;
  std::unique_ptr<link::TraceWriter> trace;
  std::function<void(const std::string&)> traceFailure;
  // Declared last, so it is destroyed first, while the trace, USB transports and parallel-port
  // link it was built on still exist.
  std::unique_ptr<link::ProgrammerLink> link;
};

std::unique_ptr<LinkStack> LinkStack::Create(const ProgramOptions& options,
                                             link::TimerService& timers, std::string& error) {
  std::optional<sim::BoardProfile> profile;
  if (options.virtualBoard) {
    // A virtual board with no profile file uses the default profile; a file that does not load
    // ends here with its error.
    if (options.virtualBoardProfile.empty()) {
      profile = sim::BoardProfile{};
    } else {
      auto loaded = sim::LoadBoardProfile(options.virtualBoardProfile);
      if (!loaded.profile) {
        error = loaded.error;
        return nullptr;
      }
      profile = std::move(loaded.profile);
    }
  }
  auto parts = std::make_unique<Parts>(timers, std::move(profile));
  if (!options.tracePath.empty()) {
    // The file is truncated on open, and the trace is wired into the link only after Parts is
    // fully built.
    parts->traceFile.open(options.tracePath, std::ios::out | std::ios::trunc);
    if (!parts->traceFile) {
      error = "cannot write the trace file " + platform::QuotedPath(options.tracePath);
      return nullptr;
    }
    // The callback holds a plain pointer to Parts, which owns the writer, and builds its reason
    // once; a failure before OnTraceFailure sets a report calls nothing.
    Parts* owner = parts.get();
    parts->trace = std::make_unique<link::TraceWriter>(
        parts->traceFile,
        [owner, reason = "cannot write the trace file " + platform::QuotedPath(options.tracePath)] {
          if (owner->traceFailure) owner->traceFailure(reason);
        });
    parts->link->SetTrace(parts->trace.get());
  }
  // Uses new rather than make_unique, because the constructor is private.
  return std::unique_ptr<LinkStack>(new LinkStack(std::move(parts)));
}

LinkStack::LinkStack(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
LinkStack::~LinkStack() = default;

link::PortDiscovery& LinkStack::Discovery() {
  return parts_->discovery;
}
link::ProgrammerLink& LinkStack::Link() {
  return *parts_->link;
}
platform::LongWaitClock& LinkStack::WaitClock() {
  return parts_->waitClock;
}
sim::VirtualBoard* LinkStack::VirtualBoard() {
  return parts_->board.get();
}
void LinkStack::SetMessageSink(link::MessageSink* sink) {
  parts_->lpt->SetMessageSink(sink);
}
void LinkStack::SetResourceStrings(const link::ResourceStrings* strings) {
  parts_->lpt->SetResourceStrings(strings);
}
void LinkStack::OnTraceFailure(std::function<void(const std::string&)> report) {
  parts_->traceFailure = std::move(report);
}
bool LinkStack::TraceFailed() const {
  // False when no trace was asked for.
  return parts_->trace && parts_->trace->Failed();
}

}  // namespace tolva::host
