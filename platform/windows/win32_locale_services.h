#pragma once

// The settings store, locale information and program file through Win32:
// the registry under HKEY_CURRENT_USER, GetThreadLocale and GetLocaleInfoW,
// GetModuleFileNameW.

#include <windows.h>

#include "platform/locale_info.h"
#include "platform/settings_store.h"

namespace tolva::platform {

class RegistrySettingsStore final : public SettingsStore {
 public:
  explicit RegistrySettingsStore(HKEY root = HKEY_CURRENT_USER) : root_(root) {}
  // The key is opened with full access and created when missing; only a
  // REG_SZ value counts as text.
  StoredValue ReadValue(std::string_view key, std::string_view subkey,
                        std::string_view name) override;

 private:
  HKEY root_;
};

class Win32LocaleInfo final : public LocaleInfo {
 public:
  std::uint32_t ThreadLocale() override;
  // LOCALE_SABBREVLANGNAME (3).
  std::string AbbreviatedLanguageName(std::uint32_t locale, std::size_t capacity) override;
};

class Win32ProgramFile final : public ProgramFile {
 public:
  std::optional<std::string> Path(std::size_t capacity) override;
};

}  // namespace tolva::platform
