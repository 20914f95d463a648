#include "app/window_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tolva::app {

namespace {

bool Installed(const QString& family) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QFontDatabase::hasFamily(family);
#else
  return QFontDatabase().hasFamily(family);
#endif
}

}  // namespace

// The stand-in is chosen once, here: Tahoma then has one substitute that is
// installed, and no font request of the window tries faces that are not.
void InstallFontSubstitutes() {
  const QString tahoma = QStringLiteral("Tahoma");
  if (Installed(tahoma)) return;
  for (const QString& family : {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")}) {
    if (Installed(family)) {
      QFont::insertSubstitution(tahoma, family);
      return;
    }
  }
}

}  // namespace tolva::app
