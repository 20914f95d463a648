#include "platform/windows/win32_port_device.h"

#include <windows.h>

#include <algorithm>

namespace tolva::platform {

bool IsPortDeviceName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// The name is looked up among the system's devices only ("\\.\LPT1"): from
// LPT10 on a bare name is no reserved device name, and the system would open
// a file of that name in the current folder instead of the port.
bool Win32PortDevice::OpenPortDevice(const std::string& name, std::uint16_t) {
  if (handle_.IsOpen() || !IsPortDeviceName(name)) return false;
  const std::string device = "\\\\.\\" + name;
  FileHandle handle(CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  if (!handle.IsOpen()) return false;
  handle_ = std::move(handle);
  return true;
}

}  // namespace tolva::platform
