#pragma once

// The USB drivers of a Linux system: libusb in the WinUSB driver's place,
// no endpoint files, and the D2XX library where it is installed, else
// libftdi.

#include "platform/posix/fallback_d2xx_driver.h"
#include "platform/posix/libftdi_d2xx_driver.h"
#include "platform/posix/libusb_win_usb_driver.h"
#include "platform/posix/no_endpoint_files.h"
#include "platform/usb_drivers.h"

namespace tolva::platform {

class SystemUsbDrivers {
 public:
  // `d2xxLibrary` is the D2XX library bound by its entry table; it must
  // outlive this object. `clock` measures the drivers' waits.
  explicit SystemUsbDrivers(D2xxDriver& d2xxLibrary, Clock& clock = SystemClock());
  SystemUsbDrivers(const SystemUsbDrivers&) = delete;
  SystemUsbDrivers& operator=(const SystemUsbDrivers&) = delete;

  // Valid while this object lives.
  UsbDrivers Drivers();

 private:
  LibusbWinUsbDriver winUsb_;
  NoEndpointFiles endpointFiles_;
  LibftdiD2xxDriver libftdi_;
  FallbackD2xxDriver d2xx_;
};

}  // namespace tolva::platform
