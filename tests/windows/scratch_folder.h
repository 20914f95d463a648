#pragma once

// A folder of the test's own below the temporary folder, removed with its
// files when the object goes.

#include <string>
#include <vector>

namespace tolva::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, UTF-8, without a final backslash.
  const std::string& Path() const { return path_; }
  // Makes an empty file of that name in the folder; its path, UTF-8.
  std::string AddFile(const std::string& name);

 private:
  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace tolva::testing
