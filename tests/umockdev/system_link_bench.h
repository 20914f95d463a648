#pragma once

// The program's link over the system's own layers, with nothing simulated
// above the kernel: udev enumerates the test bed, libusb and libftdi drive
// the emulated devices through their nodes. The clock moves by one
// millisecond at each reading, so time-outs pass without real waiting.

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
#include "support/manual_clock.h"
#include "support/manual_timers.h"

namespace tolva::testing {

struct SystemLinkBench {
  // Every entry of a fresh port list, as name=value lines.
  std::vector<std::string> Scan() {
    std::vector<std::string> lines;
    const auto list = discovery.GetPortList(true);
    for (std::size_t i = 0; i < list->Count(); ++i) lines.push_back(list->Text(i));
    return lines;
  }

  ManualClock clock;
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
