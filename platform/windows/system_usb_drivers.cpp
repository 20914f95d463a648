/*
 * Builds the Windows set of USB drivers: winusb.dll bound through the given libraries, the
 * endpoint files, and the caller's D2XX driver, lent out by pointer.
 */
#include "platform/windows/system_usb_drivers.h"

#include <utility>

namespace tolva::platform {

SystemUsbDrivers::SystemUsbDrivers(D2xxDriver& d2xxLibrary, DynamicLibraries& libraries,
                                   std::function<void(const std::string&)> report)
    : winUsb_(libraries, std::move(report)), d2xx_(d2xxLibrary) {}

UsbDrivers SystemUsbDrivers::Drivers() {
  return {&winUsb_, &endpointFiles_, &d2xx_};
}

}  // namespace tolva::platform
