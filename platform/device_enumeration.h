#pragma once

// The operating-system facts that port discovery needs, in the shape the
// Windows set-up services and device registry give them: present device
// interfaces of a class, and read-only keys under HKEY_LOCAL_MACHINE.
// Other systems present their own facts in this same shape.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolva::platform {

// A 128-bit device-interface class identifier in the Windows GUID layout.
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  friend bool operator==(const Guid&, const Guid&) = default;
};

// Writes {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} with upper-case digits.
std::string FormatGuid(const Guid& guid);

// Registry value types that discovery looks at.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegResourceRequirementsList = 10;

struct RegistryValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> bytes;
};

// An open, read-only registry key. Closing is the destructor.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // Names of the direct subkeys, in the order the registry lists them.
  virtual std::vector<std::string> SubkeyNames() = 0;
  // Opens a direct or nested subkey ("A\\B"); null when it cannot be opened.
  virtual std::unique_ptr<RegistryKey> OpenSubkey(const std::string& name) = 0;
  // A text value (REG_SZ); nullopt when it is missing or not text.
  virtual std::optional<std::string> ReadText(const std::string& name) = 0;
  // The raw bytes and type of a value; nullopt when it is missing or unreadable.
  virtual std::optional<RegistryValue> ReadValue(const std::string& name) = 0;
};

// The present devices exposing interfaces of one class. Released by the destructor.
class DeviceInterfaceSet {
 public:
  virtual ~DeviceInterfaceSet() = default;
  // Path of the interface with this member index; nullopt when there is no
  // such member or its detail (path) cannot be fetched whole.
  virtual std::optional<std::string> InterfacePath(int memberIndex) = 0;
};

class DeviceEnumeration {
 public:
  virtual ~DeviceEnumeration() = default;
  // Takes a fresh look at the attached devices; called once before each
  // discovery. Systems that answer every request live need do nothing.
  virtual void Refresh() {}
  // Present devices with interfaces of the class; null for an invalid set.
  virtual std::unique_ptr<DeviceInterfaceSet> GetClassDevs(const Guid& interfaceClass) = 0;
  // Opens a key below HKEY_LOCAL_MACHINE; null when it cannot be opened.
  virtual std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) = 0;
};

}  // namespace tolva::platform
