#include "platform/program_folder.h"

#include <windows.h>

#include <string>

#include "platform/windows/wide_text.h"

namespace tolva::platform {

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  // A path longer than the buffer comes back cut to its size: grow and ask again.
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
             path.size() &&
         path.size() < 32768) {
    path.resize(path.size() * 2);
  }
  if (length == 0 || length == path.size()) return {};
  path.resize(length);
  const auto separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return {};
  return Utf8FromWide(std::wstring_view(path).substr(0, separator));
}

}  // namespace tolva::platform
