#pragma once

// Language modules as Qt binary resource files (.rcc): a translation
// catalogue "tolva-duzere.qm" for the window layouts and resource strings,
// and optionally pictures that replace built-in ones under the same names
// ("drawings/schematic.png", "icons/icon_03.png"). A loaded module's files
// appear below ":/language".

#include <QString>
#include <memory>
#include <string>

#include "support/language_selection.h"

namespace tolva::app {

class QtLanguageModuleLoader final : public support::LanguageModuleLoader {
 public:
  // `programFile`: the program's own file, which loads as a module that
  // keeps the built-in resources.
  explicit QtLanguageModuleLoader(QString programFile) : programFile_(std::move(programFile)) {}
  std::unique_ptr<support::LanguageModule> LoadDataModule(const std::string& path) override;

 private:
  QString programFile_;
};

// The resource a layout shows for the built-in one at `builtIn` (":/icons/icon_00.png"):
// the installed module's picture of that name, else the built-in one.
QString LayoutResource(const QString& builtIn);

}  // namespace tolva::app
