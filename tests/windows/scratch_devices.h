#pragma once

// Devices that a test creates through the set-up API, with device interfaces
// that present-device queries list. Removed again when the object goes.

#include <windows.h>
// windows.h first: setupapi.h needs its types.
#include <setupapi.h>

#include <string>

#include "platform/windows/win32_guid.h"
#include "tests/windows/scratch_registry.h"

namespace tolva::testing {

// Device set-up classes the scratch devices are filed under.
inline constexpr GUID kUsbSetupClass = {
    0x36FC9E60, 0xC465, 0x11CF, {0x80, 0x56, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID kPortsSetupClass = {
    0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

class ScratchDevice {
 public:
  // instanceId as the system writes it, e.g. "USB\\VID_04D8&PID_FE6B\\A001".
  ScratchDevice(const std::wstring& instanceId, const GUID& setupClass);
  ~ScratchDevice();
  ScratchDevice(const ScratchDevice&) = delete;
  ScratchDevice& operator=(const ScratchDevice&) = delete;

  // Adds an interface of the class and returns its path as the set-up API
  // reports it. An enabled interface is listed among the present devices.
  std::wstring AddInterface(const platform::Guid& interfaceClass,
                            const std::wstring& reference = L"", bool enabled = true);

  // Records a text property of the device (SPDRP_SERVICE: the driver service
  // bound to it, as installing a driver records it).
  void SetTextProperty(DWORD property, const std::wstring& text);

 private:
  HDEVINFO set_ = INVALID_HANDLE_VALUE;
  SP_DEVINFO_DATA device_{};
  ScratchRegistry marks_;
};

}  // namespace tolva::testing
