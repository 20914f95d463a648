#pragma once

// The window's command line, read with QCommandLineParser before any window
// or display is needed, so that --help, --version and a refused option work
// on a machine without one.

#include <QString>
#include <QStringList>

#include "host/program_options.h"

namespace tolva::app {

struct WindowOptions {
  host::ProgramOptions program;  // the options the window shares with the command line
  bool platformNamed = false;    // the toolkit's -platform was given
};

// Reads `arguments` (the program's name first). The toolkit's own options
// (-platform NAME, -style NAME, -reverse, ...) are accepted and left for
// QApplication; anything else that is not the window's is refused with a
// one-line reason in `program.error`.
WindowOptions ParseWindowOptions(const QStringList& arguments);

// The text --help prints.
QString WindowHelpText();

}  // namespace tolva::app
