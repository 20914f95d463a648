/*
 * Builds the Qt application, waits for the warm-up, then installs the window font.
 */
#include "app/window_application.h"

#include "app/window_font.h"

namespace tolva::app {

WindowApplication::WindowApplication(int& argc, char** argv) : QApplication(argc, argv) {
  Wait();
  InstallWindowFont();
}

}  // namespace tolva::app
