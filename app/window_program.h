#pragma once

// The window program once its application object exists: the interface
// language, the link stack, the workflows and the main window, shown and
// run until it closes. The program runs it, and so does the start-up
// benchmark, so that what is measured is what the user starts.

#include <QWidget>
#include <functional>

#include "host/program_options.h"
#include "support/program_information.h"

namespace tolva::app {

// The program's exit status; a link stack the options cannot make is one
// line on standard error, prefixed with `program`, and status 2.
// `beforeShow` sees the window just before it is shown.
int RunWindowProgram(const char* program, const host::ProgramOptions& options,
                     support::ProgramInformation& information,
                     const std::function<void(QWidget&)>& beforeShow = {});

}  // namespace tolva::app
