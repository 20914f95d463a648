// Loading libraries through the Win32 loader: by bare name, from the
// program's folder and the system folder only.

#include "platform/windows/win32_dynamic_libraries.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/windows/wide_text.h"
#include "tests/windows/driver_doubles.h"
#include "tests/windows/scratch_folder.h"

namespace tolva::testing {
namespace {

using platform::Win32DynamicLibraries;

TEST(Win32DynamicLibraries, EntriesOfALibraryBesideTheProgramAreFoundByName) {
  DriverDoubles doubles;
  // Installs the complete double as nvusb2.dll beside the test program, so Load can find it by its
  // bare name.
  doubles.Install(L"complete", L"nvusb2.dll");
  Win32DynamicLibraries libraries;
  auto library = libraries.Load("nvusb2.dll");
  ASSERT_NE(library, nullptr);
  void* entry = library->FindEntry("FT_GetQueueStatus");
  ASSERT_NE(entry, nullptr);
  // The address is the named function: asked about no device, it says so.
  using QueueStatus = unsigned long(WINAPI*)(void*, DWORD*);
  DWORD queued = 7;
  // Calling through the returned address shows that it is the exported function, not just a
  // non-null value.
  EXPECT_EQ(reinterpret_cast<QueueStatus>(entry)(nullptr, &queued), 1u);
  EXPECT_EQ(library->FindEntry("FT_NoSuchEntry"), nullptr);
  // A null entry name gives null instead of being passed on to the loader.
  EXPECT_EQ(library->FindEntry(nullptr), nullptr);
  EXPECT_TRUE(DriverDoubles::IsLoaded(L"nvusb2.dll"));
  // Releasing the library handle unloads the library, as the next check confirms.
  library.reset();
  EXPECT_FALSE(DriverDoubles::IsLoaded(L"nvusb2.dll"));
}

TEST(Win32DynamicLibraries, TheSystemFolderIsSearched) {
  Win32DynamicLibraries libraries;
  // version.dll is not among the files placed beside the program, so finding it shows that the
  // system folder is searched.
  auto library = libraries.Load("version.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->FindEntry("GetFileVersionInfoSizeW"), nullptr);
}

// Anyone can leave a library in the folder a program is started from; the
// program never loads it.
TEST(Win32DynamicLibraries, TheCurrentFolderIsNeverSearched) {
  ScratchFolder folder;
  // The copy is a working library, so only the search rules can keep Load from finding it by name.
  const std::wstring copy = *platform::WideFromUtf8(folder.AddFile("tolva-cwd.dll"));
  ASSERT_TRUE(CopyFileW((ProgramFolder() + L"\\doubles\\complete\\nvusb2.dll").c_str(),
                        copy.c_str(), FALSE));
  std::wstring previous(MAX_PATH, L'\0');
  previous.resize(GetCurrentDirectoryW(MAX_PATH, previous.data()));
  ASSERT_TRUE(SetCurrentDirectoryW(platform::WideFromUtf8(folder.Path())->c_str()));

  Win32DynamicLibraries libraries;
  EXPECT_EQ(libraries.Load("tolva-cwd.dll"), nullptr);
  // Restores the starting folder; EXPECT_EQ does not leave the test on failure, so this line
  // always runs.
  SetCurrentDirectoryW(previous.c_str());
}

TEST(Win32DynamicLibraries, NamesWithAFolderAndFilesThatAreNoLibraryGiveNothing) {
  DriverDoubles doubles;
  // The file starts with the two letters of an executable header but is no loadable library.
  doubles.InstallFile(L"tolva-broken.dll", "MZ, but no library");
  const std::string beside = platform::Utf8FromWide(ProgramFolder()) + "\\doubles\\complete\\";
  Win32DynamicLibraries libraries;
  // An empty name, a missing file, a broken file, relative paths with either slash, an absolute
  // path, a drive-relative name and invalid UTF-8 all give null, even where the path names a real
  // library.
  for (const std::string& name :
       {std::string(), std::string("tolva-no-such-library.dll"), std::string("tolva-broken.dll"),
        std::string("doubles\\complete\\nvusb2.dll"), std::string("doubles/complete/nvusb2.dll"),
        beside + "nvusb2.dll", std::string("C:nvusb2.dll"), std::string("nvusb2\xFF.dll")}) {
    EXPECT_EQ(libraries.Load(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace tolva::testing
