#pragma once

// The program's version and build date, worked out once and kept for the life
// of the process. A program without version text works both out again at
// every use, so a version resource that could not be read at first is read
// again later.

#include <string>

#include "platform/program_image.h"

namespace tolva::support {

class ProgramInformation {
 public:
  explicit ProgramInformation(platform::ProgramImage& image) : image_(image) {}

  std::string ProgramVersion();
  std::string ProgramBuildDate();

 private:
  platform::ProgramImage& image_;
  std::string version_;
  std::string buildDate_;
};

}  // namespace tolva::support
