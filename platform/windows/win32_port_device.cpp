#include "platform/windows/win32_port_device.h"

#include <windows.h>

namespace tolva::platform {

bool Win32PortDevice::OpenPortDevice(const std::string& name, std::uint16_t) {
  if (handle_.IsOpen()) return false;
  FileHandle handle(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  if (!handle.IsOpen()) return false;
  handle_ = std::move(handle);
  return true;
}

}  // namespace tolva::platform
