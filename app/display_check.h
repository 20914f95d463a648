#pragma once

#include <QString>

namespace tolva::app {

// Why no window can be shown here, or empty when one can: on Linux the
// program needs an X11 or Wayland display, unless a Qt platform is named.
QString MissingDisplayReason();

}  // namespace tolva::app
