#include "app/window_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace tolva::app {

namespace {

// The installed families, read once from the font database. Asking the
// database for one family by name resolves it through fontconfig's aliases,
// which costs as much as loading the whole database again.
QStringList InstalledFamilies() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QFontDatabase::families();
#else
  return QFontDatabase().families();
#endif
}

QString ChosenFamily() {
  const QStringList families = InstalledFamilies();
  for (const QString& family : {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}) {
    if (families.contains(family, Qt::CaseInsensitive)) return family;
  }
  return QStringLiteral("Tahoma");  // none installed: Qt's own fallback decides
}

}  // namespace

QFont WindowFont() {
  static const QString family = ChosenFamily();
  return QFont(family, 8);
}

void InstallWindowFont() {
  QApplication::setFont(WindowFont());
}

}  // namespace tolva::app
