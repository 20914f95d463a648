/*
 * Returns a message when no graphical display can be reached on Linux; on other systems it always
 * returns an empty string.
 */
#include "app/display_check.h"

#include <QtGlobal>

namespace tolva::app {

QString MissingDisplayReason() {
#if defined(Q_OS_LINUX)
  // A set QT_QPA_PLATFORM counts as enough, even with neither display variable set.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    return QStringLiteral(
        "no graphical display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop "
        "session, over ssh -X, or under xvfb-run.");
  }
#endif
  return {};
}

}  // namespace tolva::app
