#pragma once

// Keys and values that a test writes below HKEY_LOCAL_MACHINE (Wine lets a
// program write there in its own prefix). Every key the object created is
// deleted, with everything below it, when the object goes.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolva::testing {

class ScratchRegistry {
 public:
  ScratchRegistry() = default;
  ~ScratchRegistry();
  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  // Creates every missing key on the path; throws when the registry refuses.
  void CreateKey(const std::wstring& path);
  // REG_SZ with its terminator, as the system writes it.
  void SetText(const std::wstring& keyPath, const std::wstring& name, const std::wstring& text);
  void SetDword(const std::wstring& keyPath, const std::wstring& name, DWORD value);
  void SetBytes(const std::wstring& keyPath, const std::wstring& name, DWORD type,
                const std::vector<std::uint8_t>& bytes);

 private:
  std::vector<std::wstring> createdKeys_;  // the outermost key of each new branch
};

// "SYSTEM\\CurrentControlSet\\Enum" and friends, for building test paths.
inline const std::wstring kEnumKey = L"SYSTEM\\CurrentControlSet\\Enum";
inline const std::wstring kDeviceClassesKey = L"SYSTEM\\CurrentControlSet\\Control\\DeviceClasses";

// A name no other program and no other run of the tests uses at the same time.
std::wstring UniqueName(const std::wstring& stem);

}  // namespace tolva::testing
