#pragma once

// A device enumeration held in memory: the interfaces of each class and a
// registry tree. Systems without a device registry (Linux) fill one from
// their own facts; tests fill one by hand.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/device_enumeration.h"

namespace tolva::platform {

class MemoryDeviceEnumeration final : public DeviceEnumeration {
 public:
  struct Key {
    std::vector<std::string> subkeyOrder;  // names as first written, in insertion order
    std::map<std::string, Key> subkeys;    // by upper-cased name: the registry ignores case
    std::map<std::string, RegistryValue> values;
  };

  // Appends an interface of the class; member indices follow the order of calls.
  void AddInterface(const Guid& interfaceClass, const std::string& path);
  // Makes the class enumerate as an invalid set.
  void MarkClassInvalid(const Guid& interfaceClass);
  // Creates every key on the backslash-separated path below HKEY_LOCAL_MACHINE.
  Key& CreateKey(const std::string& path);
  void SetText(const std::string& keyPath, const std::string& name, const std::string& text);
  void SetValue(const std::string& keyPath, const std::string& name, RegistryValue value);

  // How many interface sets were requested so far.
  std::size_t ClassDevsRequests() const { return classDevsRequests_; }

  std::unique_ptr<DeviceInterfaceSet> GetClassDevs(const Guid& interfaceClass) override;
  std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override;

 private:
  struct ClassEntry {
    Guid guid;
    bool invalid = false;
    std::vector<std::string> paths;
  };
  ClassEntry& ClassOf(const Guid& interfaceClass);

  std::vector<ClassEntry> classes_;
  Key root_;
  std::size_t classDevsRequests_ = 0;
};

}  // namespace tolva::platform
