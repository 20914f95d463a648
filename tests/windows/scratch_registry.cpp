/*
 * Lets a test write below HKEY_LOCAL_MACHINE and have it undone. CreateKey records the outermost
 * key of each branch it adds, and each Set function creates its key through CreateKey before
 * writing a value. The destructor deletes the recorded branches newest first. A value written into
 * a key that existed before is not recorded, so it stays.
 */
#include "tests/windows/scratch_registry.h"

#include <stdexcept>

namespace tolva::testing {

namespace {

bool KeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

void Check(LONG status, const char* what) {
  if (status != ERROR_SUCCESS) {
    throw std::runtime_error(std::string(what) + " failed with error " + std::to_string(status));
  }
}

// The key is opened only to set values, and it is closed before the status is checked, so a throw
// does not leave the handle open.
void WriteValue(const std::wstring& keyPath, const std::wstring& name, DWORD type, const void* data,
                std::size_t size) {
  HKEY key = nullptr;
  Check(RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_SET_VALUE, &key),
        "RegOpenKeyExW");
  const LONG status = RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                     static_cast<DWORD>(size));
  RegCloseKey(key);
  Check(status, "RegSetValueExW");
}

}  // namespace

ScratchRegistry::~ScratchRegistry() {
  // Newest first: a branch made inside an earlier one is removed before its parent.
  for (auto it = createdKeys_.rbegin(); it != createdKeys_.rend(); ++it) {
    // Results are ignored, so a key that is already gone does not stop the rest from being
    // deleted.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, it->c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, it->c_str());
  }
}

void ScratchRegistry::CreateKey(const std::wstring& path) {
  // Remember the first piece of the path that does not exist yet: deleting
  // it removes exactly what this call adds.
  for (std::size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
    const std::wstring prefix = path.substr(0, end);
    if (!KeyExists(prefix)) {
      createdKeys_.push_back(prefix);
      break;
    }
    if (end == std::wstring::npos) return;
  }
  // RegCreateKeyExW creates every missing level of the path in one call.
  HKEY key = nullptr;
  Check(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr),
        "RegCreateKeyExW");
  RegCloseKey(key);
}

void ScratchRegistry::SetText(const std::wstring& keyPath, const std::wstring& name,
                              const std::wstring& text) {
  CreateKey(keyPath);
  // The size counts the terminating zero, e.g. "ab" is 6 bytes.
  WriteValue(keyPath, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void ScratchRegistry::SetDword(const std::wstring& keyPath, const std::wstring& name, DWORD value) {
  CreateKey(keyPath);
  WriteValue(keyPath, name, REG_DWORD, &value, sizeof value);
}

void ScratchRegistry::SetBytes(const std::wstring& keyPath, const std::wstring& name, DWORD type,
                               const std::vector<std::uint8_t>& bytes) {
  CreateKey(keyPath);
  WriteValue(keyPath, name, type, bytes.data(), bytes.size());
}

// Runs at the same time have different process ids. Repeated calls with the same stem in one
// process give the same name.
std::wstring UniqueName(const std::wstring& stem) {
  return stem + std::to_wstring(GetCurrentProcessId());
}

}  // namespace tolva::testing
