#pragma once

// The locale of the interface, made once at start-up after its language:
// numbers are written and read with its decimal separator (the spin edits,
// the feedback values, the typed readings), and Qt's own texts (standard
// dialogs, message-box buttons) speak its language. Without a language
// module the interface is the program's own Russian.

#include <QLocale>
#include <QTranslator>

namespace tolva::app {

class InterfaceLanguage;

class InterfaceLocale {
 public:
  explicit InterfaceLocale(const InterfaceLanguage& language);
  ~InterfaceLocale();
  InterfaceLocale(const InterfaceLocale&) = delete;
  InterfaceLocale& operator=(const InterfaceLocale&) = delete;

  QLocale Locale() const { return locale_; }
  // False where Qt's translations for the language are not installed.
  bool QtTextsTranslated() const { return translated_; }

 private:
  QLocale before_;
  QLocale locale_;
  QTranslator qtTexts_;
  bool translated_ = false;
};

}  // namespace tolva::app
