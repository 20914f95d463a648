#include "tests/windows/scratch_devices.h"

#include <stdexcept>
#include <vector>

namespace tolva::testing {

namespace {

void Check(BOOL ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(std::string(what) + " failed with error " +
                             std::to_string(GetLastError()));
  }
}

std::wstring Wide(const std::string& ascii) {
  return {ascii.begin(), ascii.end()};
}

// The interface's key name is its path with the 1st, 2nd and 4th characters
// made "#", up to the "\" that starts the reference string.
std::wstring InterfaceKeyName(const std::wstring& interfacePath) {
  std::wstring name = interfacePath.substr(0, interfacePath.find(L'\\', 4));
  for (std::size_t at : {0u, 1u, 3u}) {
    if (at < name.size()) name[at] = L'#';
  }
  return name;
}

std::wstring DetailPath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData) {
  DWORD required = 0;
  SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &required, nullptr);
  if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
    throw std::runtime_error("SetupDiGetDeviceInterfaceDetailW gave no size");
  }
  std::vector<std::uint64_t> storage((required + 7) / 8 + 1);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  Check(SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, required, nullptr, nullptr),
        "SetupDiGetDeviceInterfaceDetailW");
  return detail->DevicePath;
}

// The interface's key below DeviceClasses, and below that the key of its
// reference string ("#" + reference), as the system keeps them.
std::wstring ReferenceKeyPath(const platform::Guid& interfaceClass,
                              const std::wstring& interfacePath) {
  const std::size_t slash = interfacePath.find(L'\\', 4);
  const std::wstring reference =
      slash == std::wstring::npos ? std::wstring() : interfacePath.substr(slash + 1);
  return kDeviceClassesKey + L"\\" + Wide(platform::FormatGuid(interfaceClass)) + L"\\" +
         InterfaceKeyName(interfacePath) + L"\\#" + reference;
}

}  // namespace

ScratchDevice::ScratchDevice(const std::wstring& instanceId, const GUID& setupClass) {
  set_ = SetupDiCreateDeviceInfoList(&setupClass, nullptr);
  Check(set_ != INVALID_HANDLE_VALUE, "SetupDiCreateDeviceInfoList");
  device_.cbSize = sizeof device_;
  try {
    Check(SetupDiCreateDeviceInfoW(set_, instanceId.c_str(), &setupClass, nullptr, nullptr, 0,
                                   &device_),
          "SetupDiCreateDeviceInfoW");
    Check(SetupDiRegisterDeviceInfo(set_, &device_, 0, nullptr, nullptr, nullptr),
          "SetupDiRegisterDeviceInfo");
  } catch (...) {
    SetupDiDestroyDeviceInfoList(set_);
    throw;
  }
}

ScratchDevice::~ScratchDevice() {
  // Removes the device's key and its interfaces' keys; marks_ then removes
  // whatever of the enable marks is left.
  SetupDiRemoveDevice(set_, &device_);
  SetupDiDestroyDeviceInfoList(set_);
}

std::wstring ScratchDevice::AddInterface(const platform::Guid& interfaceClass,
                                         const std::wstring& reference, bool enabled) {
  const GUID win32Class = platform::Win32Guid(interfaceClass);
  SP_DEVICE_INTERFACE_DATA interfaceData{};
  interfaceData.cbSize = sizeof interfaceData;
  Check(SetupDiCreateDeviceInterfaceW(set_, &device_, &win32Class,
                                      reference.empty() ? nullptr : reference.c_str(), 0,
                                      &interfaceData),
        "SetupDiCreateDeviceInterfaceW");
  const std::wstring path = DetailPath(set_, interfaceData);
  // A driver enables its interfaces when it starts the device, and the system
  // records that as Control\Linked = 1 below the reference-string key; only
  // such interfaces count as present. No driver runs these devices, so the
  // test records the mark itself.
  if (enabled) marks_.SetDword(ReferenceKeyPath(interfaceClass, path) + L"\\Control", L"Linked", 1);
  return path;
}

void ScratchDevice::SetTextProperty(DWORD property, const std::wstring& text) {
  Check(SetupDiSetDeviceRegistryPropertyW(set_, &device_, property,
                                          reinterpret_cast<const BYTE*>(text.c_str()),
                                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
        "SetupDiSetDeviceRegistryPropertyW");
}

}  // namespace tolva::testing
