#pragma once

// Passes every request on to another enumeration and counts the interface
// sets asked for, so a test can see how often discovery asks the system.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/device_enumeration.h"

namespace tolva::testing {

class CountingDeviceEnumeration final : public platform::DeviceEnumeration {
 public:
  explicit CountingDeviceEnumeration(platform::DeviceEnumeration& inner) : inner_(inner) {}

  std::size_t ClassDevsRequests() const { return classDevsRequests_; }

  void Refresh() override { inner_.Refresh(); }
  std::unique_ptr<platform::DeviceInterfaceSet> GetClassDevs(
      const platform::Guid& interfaceClass) override {
    ++classDevsRequests_;
    return inner_.GetClassDevs(interfaceClass);
  }
  std::unique_ptr<platform::RegistryKey> OpenLocalMachineKey(const std::string& path) override {
    return inner_.OpenLocalMachineKey(path);
  }

 private:
  platform::DeviceEnumeration& inner_;
  std::size_t classDevsRequests_ = 0;
};

}  // namespace tolva::testing
