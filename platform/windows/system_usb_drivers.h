#pragma once

// The USB drivers of a Windows system: winusb.dll, the endpoint driver's
// files and the D2XX library.

#include <functional>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/usb_drivers.h"
#include "platform/windows/win32_endpoint_files.h"
#include "platform/windows/winusb_dll_driver.h"

namespace tolva::platform {

class SystemUsbDrivers {
 public:
  // `d2xxLibrary` is the D2XX library bound by its entry table, and
  // `libraries` loads winusb.dll; both must outlive this object. `report`
  // receives the text of a winusb.dll binding failure.
  SystemUsbDrivers(D2xxDriver& d2xxLibrary, DynamicLibraries& libraries,
                   std::function<void(const std::string&)> report = {});
  SystemUsbDrivers(const SystemUsbDrivers&) = delete;
  SystemUsbDrivers& operator=(const SystemUsbDrivers&) = delete;

  // Valid while this object lives.
  UsbDrivers Drivers();

 private:
  WinUsbDllDriver winUsb_;
  Win32EndpointFiles endpointFiles_;
  D2xxDriver& d2xx_;
};

}  // namespace tolva::platform
