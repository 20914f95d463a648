#pragma once

// The system's devices with more devices laid over them (the virtual
// board): interface sets list the system's interfaces first, then the
// overlay's; a registry key is opened in the overlay when it has it there.

#include "platform/device_enumeration.h"
#include "platform/memory_device_enumeration.h"

namespace tolva::platform {

class OverlayDeviceEnumeration final : public DeviceEnumeration {
 public:
  OverlayDeviceEnumeration(DeviceEnumeration& system, MemoryDeviceEnumeration& overlay)
      : system_(system), overlay_(overlay) {}

  void Refresh() override { system_.Refresh(); }
  std::unique_ptr<DeviceInterfaceSet> GetClassDevs(const Guid& interfaceClass) override;
  std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override;

 private:
  DeviceEnumeration& system_;
  MemoryDeviceEnumeration& overlay_;
};

}  // namespace tolva::platform
