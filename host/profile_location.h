#pragma once

// Where --virtual-board=PROFILE finds its file: a path, or the name of one of
// the example profiles installed with the programs.

#include <string>
#include <vector>

namespace tolva::host {

// A value that names a readable file, or that holds a folder separator, is a
// path and stays as it is. Otherwise it is looked up in `folders` in order, as
// given and with ".profile" added. When nothing is found the value comes back
// unchanged, so that the error names what the user typed.
std::string LocateBoardProfile(const std::string& value, const std::vector<std::string>& folders);

// The folders of installed profiles for a program that reaches them from its
// own folder by `fromProgram` (a relative or an absolute path), followed by
// the source tree's examples in a build that is not installed.
std::vector<std::string> BoardProfileFolders(const std::string& fromProgram);

}  // namespace tolva::host
