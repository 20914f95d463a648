#pragma once

// The endpoint driver's files do not exist on this system: nothing opens,
// so the transport that uses them is never chosen and the next one is tried.

#include "platform/usb_drivers.h"

namespace tolva::platform {

class NoEndpointFiles final : public EndpointFiles {
 public:
  bool OpenReadFile(const std::string& name) override;
  bool OpenWriteFile(const std::string& name) override;
  void CloseReadFile() override;
  void CloseWriteFile() override;
  std::uint32_t DeviceControl(const std::string& devicePath, std::uint32_t code,
                              std::span<const std::uint8_t> input,
                              std::span<std::uint8_t> output) override;
  TransferStart Read(std::uint8_t* buffer, std::uint32_t count) override;
  TransferStart Write(const std::uint8_t* buffer, std::uint32_t count) override;
};

}  // namespace tolva::platform
