#include "app/interface_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "app/interface_language.h"
#include "platform/locale_table.h"

namespace tolva::app {

namespace {

QLocale LocaleOf(const InterfaceLanguage& language) {
  if (!language.ModuleInstalled()) return QLocale(QLocale::Russian, QLocale::Russia);
  const std::string name =
      platform::PosixNameOfLocaleId(static_cast<std::uint32_t>(language.LocaleId()));
  return name.empty() ? QLocale(QLocale::English) : QLocale(QString::fromStdString(name));
}

QString QtTranslationsFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
  return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

}  // namespace

InterfaceLocale::InterfaceLocale(const InterfaceLanguage& language) : locale_(LocaleOf(language)) {
  QLocale::setDefault(locale_);
  // Qt's texts are English by themselves; other languages come from its
  // catalogues (Debian's qt6-translations-l10n), as qtbase_ru.qm.
  // The Windows build carries its catalogues in the program (:/qt-translations).
  if (locale_.language() == QLocale::English) return;
  for (const QString& folder : {QtTranslationsFolder(), QStringLiteral(":/qt-translations")}) {
    if (qtTexts_.load(locale_, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      translated_ = QCoreApplication::installTranslator(&qtTexts_);
      return;
    }
  }
}

InterfaceLocale::~InterfaceLocale() {
  if (translated_) QCoreApplication::removeTranslator(&qtTexts_);
  QLocale::setDefault(before_);
}

}  // namespace tolva::app
