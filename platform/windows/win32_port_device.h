#pragma once

// The parallel-port device opened by its name (LPT1, ...) with read and
// write access and no sharing, and held while the link is open: the
// system's way of keeping other programs off the port.

#include <string>

#include "platform/port_io.h"
#include "platform/windows/file_handle.h"

namespace tolva::platform {

// A device name is letters and digits only ("LPT1"); anything else would make a path.
bool IsPortDeviceName(const std::string& name);

class Win32PortDevice final : public PortDevice {
 public:
  bool OpenPortDevice(const std::string& name, std::uint16_t base) override;
  void ClosePortDevice() override { handle_.Close(); }
  bool IsOpen() const { return handle_.IsOpen(); }

 private:
  FileHandle handle_;
};

}  // namespace tolva::platform
