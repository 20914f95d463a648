#pragma once

// The program's link over the system's own layers, with nothing simulated
// above the kernel: udev enumerates the test bed, libusb and libftdi drive
// the emulated devices through their nodes. Time-outs pass without real
// waiting: the clock moves at each reading.

#include <memory>
#include <string>
#include <vector>

#include "link/dev_interfaces.h"
#include "link/link_facade.h"
#include "link/lpt_transport.h"
#include "link/port_discovery.h"
#include "link/programmer_link.h"
#include "link/usb_transports.h"
#include "platform/posix/libftdi_d2xx_driver.h"
#include "platform/posix/libusb_win_usb_driver.h"
#include "platform/posix/no_endpoint_files.h"
#include "platform/system_device_enumeration.h"
#include "support/manual_timers.h"

namespace tolva::testing {

// Moves by 10 ms at each reading and by a pause at a pause: a wait that
// polls meets its time-out after some hundreds of polls, each of which asks
// the emulated device once.
class SteppingClock final : public platform::Clock {
 public:
  std::uint32_t TickCount() override { return now_ += kStepMs; }
  void Sleep(std::uint32_t milliseconds) override { now_ += milliseconds; }
  std::uint32_t Now() const { return now_; }

 private:
  static constexpr std::uint32_t kStepMs = 10;
  std::uint32_t now_ = 0;
};

struct SystemLinkBench {
  // Every entry of a fresh port list, as name=value lines.
  std::vector<std::string> Scan() {
    std::vector<std::string> lines;
    const auto list = discovery.GetPortList(true);
    for (std::size_t i = 0; i < list->Count(); ++i) lines.push_back(list->Text(i));
    return lines;
  }

  SteppingClock clock;
  ManualTimers timers;
  std::unique_ptr<platform::DeviceEnumeration> devices =
      platform::CreateSystemDeviceEnumeration(link::BoardClasses());
  link::PortDiscovery discovery{*devices};
  platform::LibusbWinUsbDriver winUsb{clock};
  platform::NoEndpointFiles endpointFiles;
  platform::LibftdiD2xxDriver d2xx{clock};
  link::UsbTransports usb{{&winUsb, &endpointFiles, &d2xx}, clock};
  link::UnavailableLptTransport lpt;
  link::ProgrammerLink link{discovery, usb, lpt, timers};
  link::LinkFacade facade{link, discovery};
};

}  // namespace tolva::testing
