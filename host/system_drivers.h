#pragma once

// The system's loader and USB drivers, as each system provides them.

#include <memory>
#include <string>
#include <vector>

#include "link/inpout_library.h"
#include "platform/clock.h"
#include "platform/dynamic_library.h"
#include "platform/port_io.h"
#include "platform/usb_drivers.h"

#if defined(_WIN32)
#include "platform/windows/system_usb_drivers.h"
#include "platform/windows/win32_dynamic_libraries.h"
#include "platform/windows/win32_port_device.h"
#else
#include <iostream>

#include "platform/posix/posix_dynamic_libraries.h"
#include "platform/posix/ppdev_parallel_port.h"
#include "platform/posix/system_usb_drivers.h"
#endif

namespace tolva::host {

#if defined(_WIN32)
using SystemLibraries = platform::Win32DynamicLibraries;
// The D2XX library and the maker's library with the same entries, in this order.
inline const std::vector<std::string> kD2xxLibraryFiles{"ftd2xx.dll", "nvusb2.dll"};

// The Windows drivers wait inside the system's calls, not on `clock`.
inline std::unique_ptr<platform::SystemUsbDrivers> MakeSystemUsbDrivers(
    platform::D2xxDriver& d2xx, platform::DynamicLibraries& libraries, platform::Clock&) {
  return std::make_unique<platform::SystemUsbDrivers>(d2xx, libraries);
}

// The port I/O library for the registers, the port device for the claim.
class SystemParallelPorts final : public platform::ParallelPorts {
 public:
  explicit SystemParallelPorts(platform::DynamicLibraries& libraries) : library_(libraries) {}
  platform::ParallelPortAccess ForPort(const std::string&) override {
    return {&library_, &device_};
  }

 private:
  link::InpOutLibrary library_;
  platform::Win32PortDevice device_;
};
#else
using SystemLibraries = platform::PosixDynamicLibraries;
inline const std::vector<std::string> kD2xxLibraryFiles{"libftd2xx.so", "libftd2xx.so.1"};

inline std::unique_ptr<platform::SystemUsbDrivers> MakeSystemUsbDrivers(platform::D2xxDriver& d2xx,
                                                                        platform::DynamicLibraries&,
                                                                        platform::Clock& clock) {
  return std::make_unique<platform::SystemUsbDrivers>(d2xx, clock);
}

// ppdev for both; why a port does not open goes to standard error.
class SystemParallelPorts final : public platform::ParallelPorts {
 public:
  explicit SystemParallelPorts(platform::DynamicLibraries&)
      : port_(platform::SystemPpdevCalls(), "/dev", &std::cerr) {}
  platform::ParallelPortAccess ForPort(const std::string& name) override {
    return port_.ForPort(name);
  }

 private:
  platform::PpdevParallelPort port_;
};
#endif

}  // namespace tolva::host
