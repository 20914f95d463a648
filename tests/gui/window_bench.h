/*
 * Builds the window over a machine held in memory, with no real devices. A test may first place
 * USB boards and parallel ports in the registry or attach the virtual board. `Open` then builds
 * the transports, link, facade, identification, connection, power and the window, in that order,
 * because each takes references to the ones before it. They reach the window through
 * `WindowServices`. Afterwards a test reads the board's log, the recorded messages and the manual
 * timers straight from the bench members.
 */
#pragma once

// The window over a machine in memory: boards and parallel ports placed in
// the device registry, the virtual board when one is attached, and the real
// link, handshake and commands between them.

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "link/dev_interfaces.h"
#include "link/link_facade.h"
#include "link/lpt_link.h"
#include "link/port_discovery.h"
#include "link/programmer_link.h"
#include "link/usb_transports.h"
#include "platform/long_wait_clock.h"
#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "sim/board_voltages.h"
#include "sim/virtual_board_device.h"
#include "sim/virtual_parallel_port.h"
#include "sim/virtual_usb_drivers.h"
#include "support/manual_clock.h"
#include "support/manual_timers.h"
#include "support/recording_messages.h"
#include "support/single_parallel_port.h"

namespace tolva::testing {

using app::TfTolvaDuzere;
namespace platform = tolva::platform;

struct Bench {
  platform::MemoryDeviceEnumeration machine;
  // Declared after `machine`, so it is constructed after the registry it reads.
  tolva::link::PortDiscovery discovery{machine};
  std::vector<QUrl> openedUrls;
  tolva::testing::ManualClock clock;
  platform::LongWaitClock waitClock{clock, 100};  // the link's waits, as the program has them
  tolva::testing::ManualTimers timers;
  // Stays null until `AttachVirtualBoard`, and `Open` checks that.
  std::unique_ptr<tolva::sim::VirtualBoard> board;
  std::unique_ptr<tolva::sim::VirtualUsbDrivers> drivers;
  std::unique_ptr<tolva::link::UsbTransports> usb;
  std::unique_ptr<tolva::sim::VirtualParallelPort> port;
  // Filled only when the attached board's profile uses the LPT transport; both entries are the
  // same virtual port.
  tolva::testing::SingleParallelPort ports;
  tolva::link::LptLink lpt{discovery, ports, waitClock};
  std::unique_ptr<tolva::link::ProgrammerLink> link;
  std::unique_ptr<tolva::link::LinkFacade> facade;
  tolva::testing::RecordingMessages messages;
  std::unique_ptr<tolva::protocol::Identification> identification;
  std::unique_ptr<tolva::protocol::Connection> connection;
  std::unique_ptr<tolva::protocol::BoardPower> power;
  std::unique_ptr<TfTolvaDuzere> window;

  // `vendor` indexes `BoardClasses().usb` directly; the device is registered with that entry's
  // interface class and vendor id, plus the serial given.
  void AddBoard(const std::string& serial, int vendor = 0) {
    const auto classes = tolva::link::BoardClasses();
    const auto& usbClass = classes.usb[static_cast<std::size_t>(vendor)];
    platform::AddUsbDevice(machine, {usbClass.interfaceClass, usbClass.vendorId, 0xFE6B, serial});
  }
  void AddParallelPort(int number, std::uint32_t base) {
    platform::AddParallelPort(machine, {tolva::link::BoardClasses().parallelPort, number, base});
  }
  // Replaces any earlier board. The drivers are bound to the registry path that the attach
  // returned.
  void AttachVirtualBoard(tolva::sim::BoardProfile profile = {}) {
    board = std::make_unique<tolva::sim::VirtualBoard>(std::move(profile));
    const std::string path =
        tolva::sim::AttachVirtualBoard(machine, tolva::link::BoardClasses(), board->Profile());
    drivers = std::make_unique<tolva::sim::VirtualUsbDrivers>(*board, path, waitClock);
    if (board->Profile().transport == tolva::sim::BoardTransport::kLpt) {
      port = std::make_unique<tolva::sim::VirtualParallelPort>(*board, board->Profile().lptBase);
      ports.Set({port.get(), port.get()});
    }
  }
  // `services` is taken by value, and its link-related fields are overwritten. A `pointVolts`
  // supplied by the caller is kept; otherwise it reads the virtual board. Without a board, the
  // transports get empty drivers, so no USB device answers.
  TfTolvaDuzere& Open(tolva::app::WindowServices services = {}) {
    usb = std::make_unique<tolva::link::UsbTransports>(
        drivers ? drivers->Drivers() : platform::UsbDrivers{}, waitClock);
    link = std::make_unique<tolva::link::ProgrammerLink>(discovery, *usb, lpt, timers);
    facade = std::make_unique<tolva::link::LinkFacade>(*link, discovery);
    identification = std::make_unique<tolva::protocol::Identification>(*facade, messages);
    lpt.SetMessageSink(&messages);
    services.discovery = &discovery;
    services.link = facade.get();
    connection = std::make_unique<tolva::protocol::Connection>(*facade, *identification, messages);
    services.connection = connection.get();
    power = std::make_unique<tolva::protocol::BoardPower>(*facade, *connection);
    services.power = power.get();
    services.waitClock = &waitClock;
    // URLs are recorded for the test to inspect instead of being opened.
    services.openUrl = [this](const QUrl& url) { openedUrls.push_back(url); };
    if (board && !services.pointVolts) {
      services.pointVolts = [this](const std::string& point) {
        return tolva::sim::PointVolts(*board, point);
      };
    }
    window = std::make_unique<TfTolvaDuzere>(services);
    return *window;
  }
  // The window goes first, before the link, facade and services it holds pointers to.
  ~Bench() { window.reset(); }
};

template <typename T>
T* Find(QWidget& window, const char* name) {
  // The search runs through all descendants and returns the first child of type `T` with this
  // object name.
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no control named %s", name);
  return found;
}
inline QAction* Action(QWidget& window, const char* name) {
  return Find<QAction>(window, name);
}

// A label's picture, by value with Qt 5.15 and Qt 6 alike.
inline QPixmap PictureOf(const QLabel& label) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return label.pixmap();
#else
  return label.pixmap(Qt::ReturnByValue);
#endif
}

}  // namespace tolva::testing
