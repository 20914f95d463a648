#pragma once

// What "--version" prints: the program's name and version, then its build
// date, both as read back from the program's own file.

#include <string>

#include "support/program_information.h"

namespace tolva::host {

std::string VersionText(const std::string& program, support::ProgramInformation& information);

}  // namespace tolva::host
