/*
 * Builds the language selection from the system's settings, locales and program file, and reads
 * the locale right away, so the matching module is chosen as the object is made.
 */
#include "app/interface_language.h"

namespace tolva::app {

InterfaceLanguage::InterfaceLanguage()
    : InterfaceLanguage(platform::CreateSystemLocaleServices()) {}

InterfaceLanguage::InterfaceLanguage(platform::SystemLocaleServices services)
    : services_(std::move(services)) {
  // If the program's path cannot be found, the loader gets an empty name, and the loader then
  // takes no file for the program's own.
  const auto program = services_.program->Path(support::kFileNameBufferChars);
  loader_ = std::make_unique<QtLanguageModuleLoader>(program ? QString::fromStdString(*program)
                                                             : QString());
  selection_ = std::make_unique<support::LanguageSelection>(support::LanguagePorts{
      *services_.settings, *services_.locales, *services_.program, *loader_});
  selection_->ReadLocaleId();
}

}  // namespace tolva::app
