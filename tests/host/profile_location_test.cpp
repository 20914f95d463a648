// --virtual-board=PROFILE: a path as given, else a profile found by name in
// the folders of installed profiles.

#include "host/profile_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tolva::host {
namespace {

class ProfileLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(::testing::TempDir()) / "tolva_profile_location";
    // Cleared before building, so files from an earlier run cannot change what is found.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "first");
    std::filesystem::create_directories(root_ / "second");
    Write("first/healthy.profile");
    Write("second/healthy.profile");
    Write("second/plain");
    Write("second/only-second.profile");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The content does not matter; lookup only tests whether the file exists.
  void Write(const std::string& name) { std::ofstream(root_ / name) << "x1 = high\n"; }
  std::string Folder(const char* name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
};

TEST_F(ProfileLocation, ANameIsLookedUpInTheFoldersInOrder) {
  const std::vector<std::string> folders{Folder("missing"), Folder("first"), Folder("second")};
  // "healthy" exists in both folders; the first folder listed wins, and the folder that does not
  // exist is passed over.
  EXPECT_EQ(LocateBoardProfile("healthy", folders), Folder("first") + "/healthy.profile");
  EXPECT_EQ(LocateBoardProfile("healthy.profile", folders), Folder("first") + "/healthy.profile");
  EXPECT_EQ(LocateBoardProfile("only-second", folders), Folder("second") + "/only-second.profile");
  // A bare name matches NAME.profile or, as here, a file named NAME exactly.
  EXPECT_EQ(LocateBoardProfile("plain", folders), Folder("second") + "/plain");
}

TEST_F(ProfileLocation, PathsAndUnknownNamesStayAsTyped) {
  const std::vector<std::string> folders{Folder("first")};
  const std::string path = Folder("second") + "/plain";
  // A path is returned unchanged even though a file of that name sits in a listed folder.
  EXPECT_EQ(LocateBoardProfile(path, folders), path);
  // A separator makes it a path even when no such file exists.
  EXPECT_EQ(LocateBoardProfile("sub/healthy", folders), "sub/healthy");
  // A name found in no folder comes back as typed, as does the empty string.
  EXPECT_EQ(LocateBoardProfile("no-such-board", folders), "no-such-board");
  EXPECT_EQ(LocateBoardProfile("", folders), "");
}

TEST(ProfileFolders, TheInstalledFolderComesFromTheProgramsOwnFolder) {
#ifdef _WIN32
  const std::string self = "tolva_host_tests.exe";
#else
  const std::string self = "tolva_host_tests";
#endif
  const auto folders = BoardProfileFolders("profiles");
  ASSERT_FALSE(folders.empty());
  const std::string& installed = folders.front();
  ASSERT_GT(installed.size(), std::string("/profiles").size());
  // 9 is the length of "/profiles"; removing it leaves the folder that must hold this test
  // program.
  const std::string programFolder = installed.substr(0, installed.size() - 9);
  EXPECT_EQ(installed.substr(programFolder.size()), "/profiles");
  EXPECT_TRUE(std::ifstream(programFolder + "/" + self).good()) << programFolder;
  // An absolute folder is used as it is given.
  EXPECT_EQ(BoardProfileFolders("/opt/profiles").front(), "/opt/profiles");
}

}  // namespace
}  // namespace tolva::host
