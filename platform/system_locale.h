#pragma once

// The settings store, locale information and program file of the system the
// program runs on.

#include <memory>

#include "platform/locale_info.h"
#include "platform/settings_store.h"

namespace tolva::platform {

struct SystemLocaleServices {
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<LocaleInfo> locales;
  std::unique_ptr<ProgramFile> program;
};

SystemLocaleServices CreateSystemLocaleServices();

}  // namespace tolva::platform
