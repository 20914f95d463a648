/*
 * Works out the version and build date together on first use and keeps them; an empty version_
 * means they are not yet worked out.
 */
#include "support/program_information.h"

namespace tolva::support {

std::string ProgramInformation::ProgramVersion() {
  if (version_.empty()) {
    version_ = image_.GetFileVersionString(image_.ExecutablePath());
    buildDate_ = image_.GetBuildDateString();
  }
  return version_;
}

std::string ProgramInformation::ProgramBuildDate() {
  if (version_.empty()) ProgramVersion();
  return buildDate_;
}

}  // namespace tolva::support
