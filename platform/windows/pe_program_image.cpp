// The running program's version and build date on Windows: "FileVersion" of
// the version resource through the version-information functions, and the
// stamp in the resource directory of the module the loader mapped.

#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <winver.h>

#include <cstdint>
#include <cwchar>
#include <span>
#include <vector>

#include "platform/program_image.h"
#include "platform/windows/wide_text.h"
#include "support/pe_image.h"

namespace tolva::platform {

namespace {

// The first translation of a version block: its language and code page.
bool FirstTranslation(const std::vector<std::uint8_t>& block, WORD& language, WORD& codePage) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      value == nullptr || length < 2 * sizeof(WORD)) {
    return false;
  }
  const auto* words = static_cast<const WORD*>(value);
  language = words[0];
  codePage = words[1];
  return true;
}

class PeProgramImage final : public ProgramImage {
 public:
  std::string ExecutablePath() override {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
      const DWORD length =
          GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) return {};
      if (length < path.size()) return Utf8FromWide(std::wstring_view(path.data(), length));
      if (path.size() >= 32768) return {};  // longer than any Windows path
      path.resize(path.size() * 2);
    }
  }

  std::string GetFileVersionString(const std::string& path) override {
    const auto widePath = WideFromUtf8(path);
    if (!widePath) return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(widePath->c_str(), &ignored);
    if (size == 0) return {};
    std::vector<std::uint8_t> block(size);
    if (!GetFileVersionInfoW(widePath->c_str(), 0, size, block.data())) return {};
    WORD language = 0;
    WORD codePage = 0;
    if (!FirstTranslation(block, language, codePage)) return {};
    wchar_t name[64];
    std::swprintf(name, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", language, codePage);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), name, &value, &length) || value == nullptr) return {};
    // The length counts characters, the terminating zero included where present.
    const auto* text = static_cast<const wchar_t*>(value);
    return Utf8FromWide(std::wstring_view(text, wcsnlen(text, length)));
  }

  std::string GetBuildDateString() override {
    const HMODULE module = GetModuleHandleW(nullptr);
    MODULEINFO info{};
    if (module == nullptr ||
        !GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info) ||
        info.lpBaseOfDll == nullptr) {
      return {};
    }
    // The extent of the image is what the loader reports, not what the image says.
    const std::span<const std::uint8_t> image(static_cast<const std::uint8_t*>(info.lpBaseOfDll),
                                              info.SizeOfImage);
    return support::GetBuildDateString(image, support::PeLayout::Loaded);
  }
};

}  // namespace

ProgramImage& SystemProgramImage() {
  static PeProgramImage image;  // holds no state: one instance serves every caller
  return image;
}

}  // namespace tolva::platform
