#pragma once

// Libraries loaded at run time: load by file name, find entries by name,
// unload (the destructor).

#include <memory>
#include <string>

namespace tolva::platform {

class LoadedLibrary {
 public:
  virtual ~LoadedLibrary() = default;
  // The entry's address, or null when the library has no such entry.
  virtual void* FindEntry(const char* name) = 0;
};

class DynamicLibraries {
 public:
  virtual ~DynamicLibraries() = default;
  // Null when the library cannot be loaded.
  virtual std::unique_ptr<LoadedLibrary> Load(const std::string& fileName) = 0;
};

}  // namespace tolva::platform
