/*
 * Closes a FileHandle's Win32 handle, and opens existing files for overlapped I/O through
 * CreateFileW.
 */
#include "platform/windows/file_handle.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace tolva::platform {

void FileHandle::Close() {
  if (!IsOpen()) return;
  CloseHandle(handle_);
  handle_ = Invalid();
}

FileHandle OpenExistingOverlapped(const std::string& path, std::uint32_t access,
                                  std::uint32_t share) {
  const auto widePath = WideFromUtf8(path);
  // An empty or unconvertible name gives the empty handle without calling CreateFileW.
  if (!widePath || widePath->empty()) return {};
  return FileHandle(CreateFileW(widePath->c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
}

}  // namespace tolva::platform
