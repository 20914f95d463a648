/*
 * Writes, replaces, reads and checks files through the Win32 wide-character calls, and turns each
 * failure into text. Every path goes from UTF-8 to UTF-16 through WideFromUtf8 first, so a name
 * that cannot convert fails before the system is asked. WriteNewFile creates a file that must not
 * exist yet and flushes it to disk. PutInPlace moves one file over another and returns only once
 * the move is written through.
 */
#include "platform/durable_files.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace tolva::platform {

namespace {

// Turns the thread's last Win32 error into the system's message text, or into "error <code>" when
// no message exists. It always returns false, so a caller can write return Failed(error).
bool Failed(std::string& error) {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  error = text != nullptr ? Utf8FromWide(text) : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  // System messages end in a line break, as in "Access is denied.\r\n", which this trims to
  // "Access is denied.".
  while (!error.empty() && (error.back() == '\n' || error.back() == '\r' || error.back() == ' '))
    error.pop_back();
  return false;
}

bool NameFailed(std::string& error) {
  error = "the name is not valid text";
  return false;
}

// WriteFile may write less than asked, so this loops over the rest. Each call takes at most 1 MiB,
// which keeps the size within a DWORD: 2.5 MiB goes as 1, 1 and 0.5 MiB. A call that writes zero
// bytes counts as a failure, so the loop cannot spin.
bool WriteAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    const DWORD chunk = text.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(text.size());
    DWORD written = 0;
    if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool WriteNewFile(const std::string& path, std::string_view text, std::string& error) {
  const auto wide = WideFromUtf8(path);
  if (!wide) return NameFailed(error);
  // CREATE_NEW makes an existing file fail the call instead of being overwritten, and share mode 0
  // keeps others out while it is written.
  const HANDLE file = CreateFileW(wide->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(error);
  const bool written = WriteAll(file, text) && FlushFileBuffers(file);
  // The error text is taken before CloseHandle, which could change the last error.
  if (!written) Failed(error);
  CloseHandle(file);
  if (written) return true;
  // The partial file is removed; the result of the delete is not checked, and error keeps the
  // write failure.
  DeleteFileW(wide->c_str());
  return false;
}

bool PutInPlace(const std::string& from, const std::string& to, std::string& error) {
  const auto source = WideFromUtf8(from);
  const auto target = WideFromUtf8(to);
  if (!source || !target) return NameFailed(error);
  // MOVEFILE_REPLACE_EXISTING lets the move overwrite `to`.
  if (!MoveFileExW(source->c_str(), target->c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Failed(error);
  return true;
}

// The file is read in 64 KiB chunks until ReadFile reports 0 bytes. error is cleared first and
// also serves as the result: a read failure or the limit sets it and stops the loop, and the
// handle is still closed. text may hold a partial read on failure.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& text,
                   std::string& error) {
  error.clear();
  const auto wide = WideFromUtf8(path);
  if (!wide) return NameFailed(error);
  // FILE_SHARE_READ lets other readers open the file at the same time, but not writers.
  const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(error);
  text.clear();
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      Failed(error);
      break;
    }
    if (got == 0) break;
    // With limit 100000, a first chunk of 65536 bytes passes, and a second brings 131072 > 100000,
    // so the read stops. A file of exactly the limit passes.
    if (text.size() + got > limit) {
      error = "larger than " + std::to_string(limit) + " bytes";
      break;
    }
    text.append(buffer, got);
  }
  CloseHandle(file);
  return error.empty();
}

// False when the name cannot convert or the delete fails; no error text is given.
bool RemoveFile(const std::string& path) {
  const auto wide = WideFromUtf8(path);
  return wide && DeleteFileW(wide->c_str());
}

bool IsFolder(const std::string& path) {
  const auto wide = WideFromUtf8(path);
  if (!wide) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  // A path that does not exist gives INVALID_FILE_ATTRIBUTES and so counts as no folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::string& path) {
  const auto wide = WideFromUtf8(path);
  // True for files and folders alike.
  return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace tolva::platform
