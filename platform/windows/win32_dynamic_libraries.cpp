#include "platform/windows/win32_dynamic_libraries.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace tolva::platform {

namespace {

constexpr DWORD kSearchFolders = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

class Win32LoadedLibrary final : public LoadedLibrary {
 public:
  explicit Win32LoadedLibrary(HMODULE module) : module_(module) {}
  ~Win32LoadedLibrary() override { FreeLibrary(module_); }
  Win32LoadedLibrary(const Win32LoadedLibrary&) = delete;
  Win32LoadedLibrary& operator=(const Win32LoadedLibrary&) = delete;

  void* FindEntry(const char* name) override {
    if (name == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module_, name));
  }

 private:
  HMODULE module_;
};

bool IsBareFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos;
}

// A damaged or foreign file under the library's name would make the loader
// put up a system message box and wait for the user; with critical errors
// turned off for this thread the load just fails.
HMODULE LoadQuietly(const std::wstring& name) {
  DWORD previousMode = 0;
  const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode) != FALSE;
  HMODULE module = LoadLibraryExW(name.c_str(), nullptr, kSearchFolders);
  if (quiet) SetThreadErrorMode(previousMode, nullptr);
  return module;
}

}  // namespace

std::unique_ptr<LoadedLibrary> Win32DynamicLibraries::Load(const std::string& fileName) {
  if (!IsBareFileName(fileName)) return nullptr;
  const auto wideName = WideFromUtf8(fileName);
  if (!wideName) return nullptr;
  HMODULE module = LoadQuietly(*wideName);
  if (module == nullptr) return nullptr;
  return std::make_unique<Win32LoadedLibrary>(module);
}

}  // namespace tolva::platform
