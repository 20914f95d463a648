#pragma once

// Libraries loaded at run time through the Win32 loader.

#include <memory>
#include <string>

#include "platform/dynamic_library.h"

namespace tolva::platform {

class Win32DynamicLibraries final : public DynamicLibraries {
 public:
  // `fileName` is a bare file name ("winusb.dll"), looked for in the
  // program's folder and then in the system folder only: never in the
  // current folder or along PATH, where anyone could leave a library of the
  // same name. A name with a folder or drive part is refused.
  std::unique_ptr<LoadedLibrary> Load(const std::string& fileName) override;
};

}  // namespace tolva::platform
