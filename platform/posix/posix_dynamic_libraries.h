#pragma once

// Libraries loaded at run time through the dynamic loader.

#include <memory>
#include <string>

#include "platform/dynamic_library.h"

namespace tolva::platform {

class PosixDynamicLibraries final : public DynamicLibraries {
 public:
  // A bare file name is searched where the loader searches (the run path,
  // LD_LIBRARY_PATH, the system's library folders), never the current
  // folder. Every symbol is resolved at load, and none is made visible to
  // libraries loaded later.
  std::unique_ptr<LoadedLibrary> Load(const std::string& fileName) override;
};

}  // namespace tolva::platform
