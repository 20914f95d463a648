/*
 * Implements the settings store, locale lookup and program path over the registry and the Win32
 * locale and module calls, and bundles one of each into the services object that
 * CreateSystemLocaleServices returns. Each call converts between UTF-8 and wide text at its edge
 * and reports failure as an empty or absent result, never as an error.
 */
#include "platform/windows/win32_locale_services.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/system_locale.h"
#include "platform/windows/registry_key.h"
#include "platform/windows/wide_text.h"

namespace tolva::platform {

StoredValue RegistrySettingsStore::ReadValue(std::string_view key, std::string_view subkey,
                                             std::string_view name) {
  const auto wideKey = WideFromUtf8(key);
  // A key that cannot be converted to wide text gives an empty StoredValue, the same as a missing
  // key or value.
  if (!wideKey) return {};
  HKEY opened = nullptr;
  if (RegCreateKeyExW(root_, wideKey->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &opened, nullptr) != ERROR_SUCCESS) {
    return {};
  }
  // The outer handle opened above is closed below whichever branch runs, so every return after a
  // successful open goes through that close.
  StoredValue result;
  if (auto locale = OpenRegistryKey(opened, std::string(subkey))) {
    if (const auto value = locale->ReadValue(std::string(name))) {
      // A value of any type other than REG_SZ is marked kOther and carries no text; a REG_SZ value
      // that ReadText cannot return leaves the result at its default.
      if (value->type != REG_SZ) {
        result.type = StoredValue::Type::kOther;
      } else if (auto text = locale->ReadText(std::string(name))) {
        result = {StoredValue::Type::kText, std::move(*text)};
      }
    }
  }
  RegCloseKey(opened);
  return result;
}

std::uint32_t Win32LocaleInfo::ThreadLocale() {
  return GetThreadLocale();
}

std::string Win32LocaleInfo::AbbreviatedLanguageName(std::uint32_t locale, std::size_t capacity) {
  if (capacity == 0) return {};
  std::vector<wchar_t> buffer(capacity, L'\0');
  const int written =
      GetLocaleInfoW(locale, LOCALE_SABBREVLANGNAME, buffer.data(), static_cast<int>(capacity));
  // A zero result is a failure or a buffer too small for the name, and gives an empty string.
  if (written <= 0) return {};
  // GetLocaleInfoW counts the terminating null in its result, so one unit is dropped: a
  // three-letter name comes back as 4 and yields 3 characters.
  return Utf8FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(written) - 1));
}

std::optional<std::string> Win32ProgramFile::Path(std::size_t capacity) {
  // One spare unit beyond the capacity passed to the call. A capacity of 0 always ends in nullopt,
  // because any length is at least 0.
  std::vector<wchar_t> buffer(capacity + 1, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(capacity));
  // A path that did not fit comes back cut to the buffer.
  if (length == 0 || length >= capacity) return std::nullopt;
  return Utf8FromWide(std::wstring_view(buffer.data(), length));
}

SystemLocaleServices CreateSystemLocaleServices() {
  return {std::make_unique<RegistrySettingsStore>(), std::make_unique<Win32LocaleInfo>(),
          std::make_unique<Win32ProgramFile>()};
}

}  // namespace tolva::platform
