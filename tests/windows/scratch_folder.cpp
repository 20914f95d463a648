/*
 * Makes a folder below the temporary folder, named after the process id and a per-process counter,
 * and records each file AddFile creates. The destructor deletes those files first and then the
 * folder, because RemoveDirectoryW removes only an empty folder.
 */
#include "tests/windows/scratch_folder.h"

#include <windows.h>

#include <stdexcept>

#include "platform/windows/wide_text.h"

namespace tolva::testing {

namespace {

// Text that is not valid UTF-8 becomes an empty wide string.
std::wstring Wide(const std::string& text) {
  return platform::WideFromUtf8(text).value_or(L"");
}

}  // namespace

ScratchFolder::ScratchFolder() {
  // Counts the folders this process has made, so two scratch folders in one run get different
  // names, e.g. tolva-scratch-412-1 and tolva-scratch-412-2.
  static int made = 0;
  std::wstring temporary(MAX_PATH + 1, L'\0');
  // GetTempPathW returns the length without the terminator, and its path ends in a backslash, so
  // the folder name below is appended without one.
  temporary.resize(GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data()));
  const std::wstring folder = temporary + L"tolva-scratch-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++made);
  if (!CreateDirectoryW(folder.c_str(), nullptr)) {
    throw std::runtime_error("cannot make a scratch folder");
  }
  path_ = platform::Utf8FromWide(folder);
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& file : files_) DeleteFileW(Wide(file).c_str());
  RemoveDirectoryW(Wide(path_).c_str());
}

std::string ScratchFolder::AddFile(const std::string& name) {
  const std::string path = path_ + "\\" + name;
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make " + path);
  CloseHandle(file);
  files_.push_back(path);
  return path;
}

}  // namespace tolva::testing
