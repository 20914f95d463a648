#pragma once

// The system's USB drivers with the virtual board's laid over them: a device
// path of the virtual board goes to its drivers, every other path to the
// system's; a D2XX open by description asks the virtual board first.

#include <memory>
#include <string>

#include "platform/usb_drivers.h"

namespace tolva::platform {

class OverlayUsbDrivers {
 public:
  OverlayUsbDrivers(UsbDrivers system, UsbDrivers overlay, std::string overlayPath);
  ~OverlayUsbDrivers();
  UsbDrivers Drivers();

 private:
  class WinUsb;
  class Endpoints;
  class D2xx;

  std::unique_ptr<WinUsb> winUsb_;
  std::unique_ptr<Endpoints> endpoints_;
  std::unique_ptr<D2xx> d2xx_;
};

}  // namespace tolva::platform
