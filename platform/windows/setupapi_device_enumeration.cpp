// Present device interfaces through the set-up API, and the device registry
// through the registry functions: the system's own answers, unchanged.

#include <windows.h>
// windows.h first: setupapi.h needs its types.
#include <setupapi.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "platform/system_device_enumeration.h"
#include "platform/windows/registry_key.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32_guid.h"

namespace tolva::platform {

namespace {

// Present devices only, listed by their device interfaces.
constexpr DWORD kClassDevsFlags = DIGCF_PRESENT | DIGCF_DEVICEINTERFACE;
static_assert(kClassDevsFlags == 18);

// The detail record is fetched into a buffer of this fixed size; a path that
// does not fit is not an interface the program can use.
constexpr DWORD kDetailBufferSize = 1024;
constexpr std::size_t kPathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath);
constexpr std::size_t kPathCapacity = (kDetailBufferSize - kPathOffset) / sizeof(wchar_t);
// The size field names the fixed part of the record, which is 6 bytes in a
// 32-bit program (a 4-byte size and one packed UTF-16 unit).
constexpr DWORD kDetailRecordSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
static_assert(sizeof(void*) != 4 || kDetailRecordSize == 6);

class SetupApiInterfaceSet final : public DeviceInterfaceSet {
 public:
  SetupApiInterfaceSet(HDEVINFO set, const GUID& interfaceClass)
      : set_(set), interfaceClass_(interfaceClass) {}
  ~SetupApiInterfaceSet() override { SetupDiDestroyDeviceInfoList(set_); }
  SetupApiInterfaceSet(const SetupApiInterfaceSet&) = delete;
  SetupApiInterfaceSet& operator=(const SetupApiInterfaceSet&) = delete;

  std::optional<std::string> InterfacePath(int memberIndex) override {
    if (memberIndex < 0) return std::nullopt;
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    if (!SetupDiEnumDeviceInterfaces(set_, nullptr, &interfaceClass_,
                                     static_cast<DWORD>(memberIndex), &interfaceData)) {
      return std::nullopt;
    }
    return DetailPath(interfaceData);
  }

 private:
  // No required-size output: a path longer than the buffer fails the call
  // (ERROR_INSUFFICIENT_BUFFER) and gives no path.
  std::optional<std::string> DetailPath(SP_DEVICE_INTERFACE_DATA& interfaceData) {
    alignas(SP_DEVICE_INTERFACE_DETAIL_DATA_W) std::array<std::byte, kDetailBufferSize> buffer{};
    std::memcpy(buffer.data(), &kDetailRecordSize, sizeof kDetailRecordSize);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    if (!SetupDiGetDeviceInterfaceDetailW(set_, &interfaceData, detail, kDetailBufferSize, nullptr,
                                          nullptr)) {
      return std::nullopt;
    }
    // The path is the zero-terminated text after the size field. The buffer
    // was zeroed, so a successful call leaves a terminator inside it; a path
    // that runs to the end of the buffer is not trusted.
    std::array<wchar_t, kPathCapacity> path{};
    std::memcpy(path.data(), buffer.data() + kPathOffset, sizeof path);
    const auto end = std::find(path.begin(), path.end(), L'\0');
    if (end == path.end()) return std::nullopt;
    return Utf8FromWide({path.data(), static_cast<std::size_t>(end - path.begin())});
  }

  HDEVINFO set_;
  GUID interfaceClass_;
};

// Every request asks the system afresh, so Refresh has nothing to do.
class SetupApiDeviceEnumeration final : public DeviceEnumeration {
 public:
  std::unique_ptr<DeviceInterfaceSet> GetClassDevs(const Guid& interfaceClass) override {
    const GUID win32Class = Win32Guid(interfaceClass);
    HDEVINFO set = SetupDiGetClassDevsW(&win32Class, nullptr, nullptr, kClassDevsFlags);
    if (set == INVALID_HANDLE_VALUE || set == nullptr) return nullptr;
    return std::make_unique<SetupApiInterfaceSet>(set, win32Class);
  }

  std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override {
    return OpenRegistryKey(HKEY_LOCAL_MACHINE, path);
  }
};

}  // namespace

// Board drivers on Windows expose their own interface classes, which discovery
// asks for by name; the classes given for other systems are not needed here.
std::unique_ptr<DeviceEnumeration> CreateSystemDeviceEnumeration(const BoardDeviceClasses&) {
  return std::make_unique<SetupApiDeviceEnumeration>();
}

}  // namespace tolva::platform
