#pragma once

// What the operating system tells a program about its own executable: where
// it is, the version text the build wrote into a file, and the build date of
// the running program.

#include <string>

namespace tolva::platform {

class ProgramImage {
 public:
  virtual ~ProgramImage() = default;
  // The path of the running program's executable; empty when unknown.
  virtual std::string ExecutablePath() = 0;
  // The "FileVersion" text of the file at `path`; empty when it has none.
  virtual std::string GetFileVersionString(const std::string& path) = 0;
  // The running program's build date, "dd.mm.yyyy"; 01.01.2000 when it has no
  // readable stamp, empty when its image could not be read at all.
  virtual std::string GetBuildDateString() = 0;
};

// The running program's own image.
ProgramImage& SystemProgramImage();

}  // namespace tolva::platform
