/*
 * Wires the Linux USB drivers together and hands out pointers to them.
 */
#include "platform/posix/system_usb_drivers.h"

namespace tolva::platform {

// libftdi_ is declared before d2xx_, so it is built first and can be given to the fallback.
SystemUsbDrivers::SystemUsbDrivers(D2xxDriver& d2xxLibrary, Clock& clock)
    : winUsb_(clock), libftdi_(clock), d2xx_(d2xxLibrary, libftdi_) {}

UsbDrivers SystemUsbDrivers::Drivers() {
  return {&winUsb_, &endpointFiles_, &d2xx_};
}

}  // namespace tolva::platform
