#include "app/window_font.h"

#include <QFont>
#include <QStringList>

namespace tolva::app {

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(
      QStringLiteral("Tahoma"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

}  // namespace tolva::app
