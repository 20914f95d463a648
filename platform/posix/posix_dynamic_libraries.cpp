/*
 * Loads shared libraries through dlopen and hands each one out as a LoadedLibrary that owns the
 * handle: entries are looked up with dlsym, and destroying the object calls dlclose, so no entry
 * found through it may be used after it is gone.
 */
#include "platform/posix/posix_dynamic_libraries.h"

#include <dlfcn.h>

namespace tolva::platform {

namespace {

class PosixLoadedLibrary final : public LoadedLibrary {
 public:
  explicit PosixLoadedLibrary(void* handle) : handle_(handle) {}
  ~PosixLoadedLibrary() override { dlclose(handle_); }
  PosixLoadedLibrary(const PosixLoadedLibrary&) = delete;
  PosixLoadedLibrary& operator=(const PosixLoadedLibrary&) = delete;

  void* FindEntry(const char* name) override {
    // A null name is refused before dlsym is reached.
    if (name == nullptr) return nullptr;
    return dlsym(handle_, name);
  }

 private:
  void* handle_;
};

}  // namespace

std::unique_ptr<LoadedLibrary> PosixDynamicLibraries::Load(const std::string& fileName) {
  // An empty name would hand back the program itself rather than a library.
  if (fileName.empty()) return nullptr;
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return std::make_unique<PosixLoadedLibrary>(handle);
}

}  // namespace tolva::platform
