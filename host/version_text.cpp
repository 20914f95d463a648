/*
 * Builds the two-line --version text from the program's version and build date, putting
 * placeholder words in for either one that reads back empty.
 */
#include "host/version_text.h"

namespace tolva::host {

std::string VersionText(const std::string& program, support::ProgramInformation& information) {
  const std::string version = information.ProgramVersion();
  const std::string date = information.ProgramBuildDate();
  return program + " " + (version.empty() ? "(no version text)" : version) +
         "\nbuild date: " + (date.empty() ? "(unknown)" : date) + "\n";
}

}  // namespace tolva::host
