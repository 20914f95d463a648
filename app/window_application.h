#pragma once

// The application object of the programs that show the window: the font
// configuration loads on a second thread while Qt connects to the display,
// and the window's font is installed once both are done. The program, its
// start-up benchmark and the screenshot tools all start this way.

#include <QApplication>

#include "app/font_database_warm_up.h"

namespace tolva::app {

// The warm-up is the first base, so that its thread starts before Qt's
// application object begins to connect.
class WindowApplication : private FontDatabaseWarmUp, public QApplication {
 public:
  WindowApplication(int& argc, char** argv);
};

}  // namespace tolva::app
