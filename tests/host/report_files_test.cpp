// Where a report goes and that saving it never costs an earlier one.

#include "host/report_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace tolva::host {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own in the system's temporary folder. The folder is named
// from the run's random seed and the test's name, and it is removed both before and after the
// test.
struct Folder : ::testing::Test {
  Folder() {
    path =
        fs::temp_directory_path() /
        ("tolva-report-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() override { fs::remove_all(path); }
  std::string In(const std::string& name) const { return (path / name).string(); }
  // Reads a whole file in binary mode; a file that cannot be opened reads as empty text.
  static std::string Text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Counts the folder's entries without descending into subfolders, so a test can see that no
  // stray file was left.
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
  }
  fs::path path;
};

// An empty request takes the default stem. An ending of .html, .htm or .json is replaced, and any
// other ending, such as .v2, is kept with .html added. An existing folder, or a name ending in
// "/", gets the default file inside it.
TEST_F(Folder, NamesGiveTheTwoFilesSideBySide) {
  const std::string folder = path.string();
  struct Case {
    std::string requested;
    std::string html;
  };
  const Case cases[] = {
      {"", "tolva-check-1.html"},
      {"b17", "b17.html"},
      {"b17.html", "b17.html"},
      {"b17.htm", "b17.html"},
      {"b17.json", "b17.html"},
      {"b17.v2", "b17.v2.html"},
      {folder, folder + "/tolva-check-1.html"},    // an existing folder
      {"reports/", "reports/tolva-check-1.html"},  // a name that can only be a folder
  };
  for (const Case& c : cases) {
    const ReportFiles files = ReportFilesFor(c.requested, "tolva-check-1");
    EXPECT_EQ(files.html, c.html) << c.requested;
    // The json path is the html path with its 5-character ".html" swapped for ".json", so
    // b17.v2.html pairs with b17.v2.json.
    EXPECT_EQ(files.json, c.html.substr(0, c.html.size() - 5) + ".json") << c.requested;
  }
}

TEST_F(Folder, AFolderThatCannotTakeTheReportIsSaidAtOnce) {
  std::string error;
  EXPECT_TRUE(CheckReportFolder(ReportFilesFor(In("b17"), "x"), error)) << error;
  EXPECT_EQ(Entries(), 0u);  // the trial leaves nothing behind
  // A missing parent folder fails with "does not exist" in the error, and a path through a plain
  // file fails as well.
  EXPECT_FALSE(CheckReportFolder(ReportFilesFor(In("no/such/b17"), "x"), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  std::ofstream(In("plain")) << "a file, not a folder";
  EXPECT_FALSE(CheckReportFolder(ReportFilesFor(In("plain/b17"), "x"), error));
}

// Only files that already exist are listed, so the json alone appears at first. After the save
// both are listed, and the count of 2 shows that nothing else was left.
TEST_F(Folder, SavingReplacesBothFilesAndListsWhatItWouldReplace) {
  const ReportFiles files = ReportFilesFor(In("b17"), "x");
  EXPECT_TRUE(ExistingReportFiles(files).empty());
  std::ofstream(files.json) << "old json";
  EXPECT_EQ(ExistingReportFiles(files), std::vector<std::string>{files.json});
  std::string error;
  ASSERT_TRUE(SaveReportFiles(files, "<html>", "{}", error)) << error;
  EXPECT_EQ(Text(files.html), "<html>");
  EXPECT_EQ(Text(files.json), "{}");
  EXPECT_EQ(ExistingReportFiles(files).size(), 2u);
  EXPECT_EQ(Entries(), 2u);
}

#ifndef _WIN32
// A disk that fills up in the middle of a save: the process may write no
// file beyond 4 kB, as a full file system would refuse it.
TEST_F(Folder, AFailedSaveLeavesTheEarlierReportWhole) {
  const ReportFiles files = ReportFilesFor(In("b17"), "x");
  std::string error;
  ASSERT_TRUE(SaveReportFiles(files, "earlier html", "earlier json", error));
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Each pair has one file of 8192 bytes, over the 4096-byte limit: first the html, then the json.
  // Each save must fail, with an error naming a file ending in .part.
  for (const auto& [html, json] : {std::pair{std::string(8192, 'h'), std::string("{}")},
                                   std::pair{std::string("<html>"), std::string(8192, 'j')}}) {
    EXPECT_FALSE(SaveReportFiles(files, html, json, error));
    EXPECT_NE(error.find(".part"), std::string::npos) << error;
  }
  // The limit and the signal handler are restored before the files are read back.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(Text(files.html), "earlier html");
  EXPECT_EQ(Text(files.json), "earlier json");
  EXPECT_EQ(Entries(), 2u);  // nothing half-written left beside them
}
#endif

}  // namespace
}  // namespace tolva::host
