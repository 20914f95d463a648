#pragma once

// The interface language of the program: made once at start-up, before any
// window exists, it reads the locale from the user's settings and installs
// the language module beside the program that matches it. The module stays
// installed until this object goes, at the end of the program.

#include <cstdint>
#include <memory>

#include "app/language_module.h"
#include "platform/system_locale.h"
#include "support/language_selection.h"

namespace tolva::app {

class InterfaceLanguage {
 public:
  // The system's settings, locales and program file.
  InterfaceLanguage();
  explicit InterfaceLanguage(platform::SystemLocaleServices services);

  std::int32_t LocaleId() const { return selection_->LocaleId(); }
  // False while the built-in texts and pictures are the ones shown.
  bool ModuleInstalled() const { return selection_->CurrentResourceModule() != nullptr; }

 private:
  platform::SystemLocaleServices services_;
  std::unique_ptr<QtLanguageModuleLoader> loader_;
  std::unique_ptr<support::LanguageSelection> selection_;
};

}  // namespace tolva::app
