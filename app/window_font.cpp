#include "app/window_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tolva::app {

namespace {

// The installed families, read once from the font database. Asking the
// database for one family by name resolves it through fontconfig's aliases,
// which costs as much as loading the whole database again.
bool Installed(const QStringList& families, const QString& family) {
  return families.contains(family, Qt::CaseInsensitive);
}

QStringList InstalledFamilies() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QFontDatabase::families();
#else
  return QFontDatabase().families();
#endif
}

// The stand-in is chosen once, here: Tahoma then has one substitute that is
// installed, and no font request of the window tries faces that are not.
void SubstituteTahoma(const QString& tahoma) {
  const QStringList families = InstalledFamilies();
  if (Installed(families, tahoma)) return;
  for (const QString& family : {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")}) {
    if (Installed(families, family)) {
      QFont::insertSubstitution(tahoma, family);
      return;
    }
  }
}

}  // namespace

void InstallWindowFont() {
  const QString tahoma = QStringLiteral("Tahoma");
  SubstituteTahoma(tahoma);
  QApplication::setFont(QFont(tahoma, 8));
}

}  // namespace tolva::app
