#pragma once

// Where the running program's own file lies. Read from the system rather than
// from argv[0], which a shell, a link or the caller may have changed.

#include <string>

namespace tolva::platform {

// The folder of the program's file (UTF-8, no trailing separator); empty when
// the system does not tell.
std::string ProgramFolder();

}  // namespace tolva::platform
