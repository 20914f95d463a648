#include "platform/program_folder.h"

#include <filesystem>
#include <system_error>

namespace tolva::platform {

std::string ProgramFolder() {
  // The link names the file itself, even when the program was started through
  // another link (such as /usr/bin/tolva-duzere).
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().string();
}

}  // namespace tolva::platform
