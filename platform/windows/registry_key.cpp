#include "platform/windows/registry_key.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/registry_path.h"
#include "platform/registry_string_value.h"
#include "platform/windows/wide_text.h"

namespace tolva::platform {

namespace {

// The longest key name the registry allows, in UTF-16 units without the terminator.
constexpr DWORD kMaxKeyNameLength = 255;
// No value the program reads comes near this; a larger one is left unread
// rather than risk a failing allocation in the middle of a scan.
constexpr DWORD kMaxValueSize = 16 * 1024 * 1024;

// The first call gives the size and the second reads that many bytes; a value
// that grew in between fails the second read (ERROR_MORE_DATA) and counts as
// unreadable.
std::optional<RegistryValue> QueryValue(HKEY key, const std::string& name) {
  const auto wideName = WideFromUtf8(name);
  if (!wideName) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, wideName->c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size > kMaxValueSize) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(size);
  DWORD readSize = size;
  if (RegQueryValueExW(key, wideName->c_str(), nullptr, &type,
                       bytes.empty() ? nullptr : bytes.data(), &readSize) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  bytes.resize(std::min(readSize, size));
  return RegistryValue{type, std::move(bytes)};
}

// Keys are only read. HKLM\SYSTEM is shared by 32- and 64-bit programs, so the
// 32-bit program needs no registry-view flag to see the system's device keys.
class Win32RegistryKey final : public RegistryKey {
 public:
  explicit Win32RegistryKey(HKEY key) : key_(key) {}
  ~Win32RegistryKey() override { RegCloseKey(key_); }
  Win32RegistryKey(const Win32RegistryKey&) = delete;
  Win32RegistryKey& operator=(const Win32RegistryKey&) = delete;

  std::vector<std::string> SubkeyNames() override;

  std::unique_ptr<RegistryKey> OpenSubkey(const std::string& name) override {
    return OpenRegistryKey(key_, name);
  }

  // Only REG_SZ counts as text, as for every other implementation of the
  // port: the values read (DeviceInstance, ParentIdPrefix) are REG_SZ, and an
  // unexpanded REG_EXPAND_SZ would be compared as if it were the final text.
  std::optional<std::string> ReadText(const std::string& name) override {
    const auto value = QueryValue(key_, name);
    if (!value || value->type != REG_SZ) return std::nullopt;
    return TextOfStringValue(value->bytes);
  }

  std::optional<RegistryValue> ReadValue(const std::string& name) override {
    return QueryValue(key_, name);
  }

 private:
  HKEY key_;
};

std::vector<std::string> Win32RegistryKey::SubkeyNames() {
  DWORD longest = 0;
  if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    longest = 0;
  }
  std::vector<wchar_t> name(std::max(longest, kMaxKeyNameLength) + 1);
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG status =
        RegEnumKeyExW(key_, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    // The buffer holds the longest name the key had when its size was taken;
    // a longer one added since is passed over like a key added a moment later.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) break;
    names.push_back(Utf8FromWide({name.data(), std::min<std::size_t>(length, name.size() - 1)}));
  }
  return names;
}

// Joins the pieces with single backslashes: a leading, doubled or trailing
// "\" means nothing in a key path, and RegOpenKeyExW refuses some of them.
std::string CanonicalKeyPath(const std::string& path) {
  std::string canonical;
  for (const std::string& piece : SplitRegistryPath(path)) {
    if (!canonical.empty()) canonical += '\\';
    canonical += piece;
  }
  return canonical;
}

}  // namespace

std::unique_ptr<RegistryKey> OpenRegistryKey(HKEY parent, const std::string& path) {
  const auto widePath = WideFromUtf8(CanonicalKeyPath(path));
  if (!widePath) return nullptr;
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, widePath->c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return std::make_unique<Win32RegistryKey>(key);
}

}  // namespace tolva::platform
