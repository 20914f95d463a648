/*
 * Finds a board profile by name. A plain name is tried as given and with ".profile" in each folder
 * in order; the folders come from the program's folder and an optional built-in source path.
 */
#include "host/profile_location.h"

#include <fstream>

#include "platform/program_folder.h"

namespace tolva::host {

namespace {

bool Readable(const std::string& path) {
  return std::ifstream(path, std::ios::binary).good();
}

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
         (path.size() > 2 && path[1] == ':' && (path[2] == '/' || path[2] == '\\'));
}

}  // namespace

std::string LocateBoardProfile(const std::string& value, const std::vector<std::string>& folders) {
  // Empty, readable or path-like values are returned unchanged, and so is a name found nowhere.
  if (value.empty() || Readable(value) || value.find_first_of("/\\") != std::string::npos) {
    return value;
  }
  for (const std::string& folder : folders) {
    for (const std::string& name : {value, value + ".profile"}) {
      const std::string candidate = folder + "/" + name;
      if (Readable(candidate)) return candidate;
    }
  }
  return value;
}

std::vector<std::string> BoardProfileFolders(const std::string& fromProgram) {
  std::vector<std::string> folders;
  // A relative folder is skipped when the program's folder is unknown.
  if (IsAbsolute(fromProgram)) {
    folders.push_back(fromProgram);
  } else if (const std::string program = platform::ProgramFolder(); !program.empty()) {
    folders.push_back(program + "/" + fromProgram);
  }
#ifdef TOLVA_SOURCE_PROFILES
  folders.push_back(TOLVA_SOURCE_PROFILES);
#endif
  return folders;
}

}  // namespace tolva::host
