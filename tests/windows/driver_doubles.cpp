/*
 * Keeps the one state that every driver double answers from and records into, and exports it as
 * TolvaDoubleState so that a double finds it with GetProcAddress on the program's module.
 * DriverDoubles places files beside the program, either copies of built doubles from the
 * doubles\<variant> folder or files of given content. It remembers each target once, and its
 * destructor deletes them all. The constructor resets that shared state and deletes anything under
 * the installed names. Calls splits the shared call record into its lines.
 */
#include "tests/windows/driver_doubles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/windows/wide_text.h"

namespace {

// The state lives in the test program, so it survives each FreeLibrary of a double; every
// DriverDoubles object reads and resets this same object.
tolva::testing::DoubleState doubleState;

// The names the doubles are installed under.
const wchar_t* const kLibraryNames[] = {L"winusb.dll", L"ftd2xx.dll", L"nvusb2.dll",
                                        L"inpout32.dll", L"tolva-broken.dll"};

}  // namespace

// The doubles find the state here, among the program's exports.
extern "C" __declspec(dllexport) tolva::testing::DoubleState* TolvaDoubleState() {
  return &doubleState;
}

namespace tolva::testing {

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  // GetModuleFileNameW returns the full buffer size when it had to truncate, so the buffer doubles
  // (260, 520, ...) until the returned length is smaller than the buffer.
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  return path.substr(0, path.find_last_of(L'\\'));
}

DriverDoubles::DriverDoubles() {
  Reset();
  // Every name is deleted, not only those installed, and a failure for an absent file is ignored.
  for (const wchar_t* name : kLibraryNames) DeleteFileW((ProgramFolder() + L"\\" + name).c_str());
}

DriverDoubles::~DriverDoubles() {
  for (const std::wstring& path : installed_) {
    if (!DeleteFileW(path.c_str())) {
      ADD_FAILURE() << "still in use: " << platform::Utf8FromWide(path);
    }
  }
}

void DriverDoubles::Install(const std::wstring& variant, const std::wstring& fileName) {
  const std::wstring source = ProgramFolder() + L"\\doubles\\" + variant + L"\\" + fileName;
  const std::wstring target = ProgramFolder() + L"\\" + fileName;
  // FALSE lets the copy overwrite a file already at the target.
  if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
    ADD_FAILURE() << "cannot place " << platform::Utf8FromWide(source);
    return;
  }
  // Only a placed file is remembered, so the destructor never reports a file that was never there.
  Remember(target);
}

void DriverDoubles::InstallFile(const std::wstring& fileName, const std::string& content) {
  const std::wstring target = ProgramFolder() + L"\\" + fileName;
  // CREATE_ALWAYS truncates any existing file; share mode 0 keeps others out while writing.
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot write " << platform::Utf8FromWide(target);
    return;
  }
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  Remember(target);
}

void DriverDoubles::Remember(const std::wstring& path) {
  // Installing the same name twice keeps one entry, so the destructor deletes it once instead of
  // failing on a second delete.
  if (std::find(installed_.begin(), installed_.end(), path) == installed_.end()) {
    installed_.push_back(path);
  }
}

DoubleState& DriverDoubles::State() {
  return doubleState;
}

void DriverDoubles::Reset() {
  doubleState = DoubleState{};
}

std::vector<std::string> DriverDoubles::Calls() const {
  std::vector<std::string> calls;
  std::string line;
  // Only the first callsSize bytes are read, so any text left past them by a line that Record
  // could not fit is ignored; "A\nB\n" gives {"A", "B"}.
  for (std::uint32_t i = 0; i < doubleState.callsSize; ++i) {
    if (doubleState.calls[i] != '\n') {
      line += doubleState.calls[i];
      continue;
    }
    calls.push_back(line);
    line.clear();
  }
  return calls;
}

bool DriverDoubles::IsDoubleLoadedAs(const std::wstring& fileName) {
  // The search covers the program's folder and System32, so a copy beside the program wins;
  // without one, the system's library loads and lacks the TolvaDriverDouble export.
  HMODULE module =
      LoadLibraryExW(fileName.c_str(), nullptr,
                     LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return false;
  const bool isDouble = GetProcAddress(module, "TolvaDriverDouble") != nullptr;
  FreeLibrary(module);
  return isDouble;
}

bool DriverDoubles::IsLoaded(const std::wstring& fileName) {
  // GetModuleHandleW never loads a library: this is true only while the process already holds it.
  return GetModuleHandleW(fileName.c_str()) != nullptr;
}

}  // namespace tolva::testing
