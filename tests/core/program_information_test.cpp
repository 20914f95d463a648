// The version and build date are read once while there is a version text, and
// again at every use while there is none.

#include <gtest/gtest.h>

#include <string>

#include "platform/program_image.h"
#include "support/program_information.h"

namespace {

// A ProgramImage that counts its version and date reads and records the path it is asked about, so
// a test can tell a kept answer from a fresh read.
class CountingImage final : public tolva::platform::ProgramImage {
 public:
  std::string version;
  // The version starts empty, so the no-version behaviour is what a new image gives unless a test
  // sets one.
  std::string date = "05.04.2018";
  int versionReads = 0;
  int dateReads = 0;
  std::string pathAsked;

  std::string ExecutablePath() override { return "/opt/tolva/tolva-duzere"; }
  std::string GetFileVersionString(const std::string& path) override {
    pathAsked = path;
    ++versionReads;
    return version;
  }
  std::string GetBuildDateString() override {
    ++dateReads;
    return date;
  }
};

TEST(ProgramInformation, AVersionIsReadOnceForTheLifeOfTheProcess) {
  CountingImage image;
  image.version = "1.2.3.4";
  tolva::support::ProgramInformation information(image);
  EXPECT_EQ(information.ProgramBuildDate(), "05.04.2018");
  EXPECT_EQ(information.ProgramVersion(), "1.2.3.4");
  // Changing the image after the first reads shows that both answers are kept rather than read
  // again.
  image.version = "9.9.9.9";
  image.date = "01.01.2000";
  EXPECT_EQ(information.ProgramVersion(), "1.2.3.4");
  EXPECT_EQ(information.ProgramBuildDate(), "05.04.2018");
  EXPECT_EQ(image.versionReads, 1);
  EXPECT_EQ(image.dateReads, 1);
  EXPECT_EQ(image.pathAsked, "/opt/tolva/tolva-duzere");
}

TEST(ProgramInformation, WithoutAVersionBothAreReadAgainAtEveryUse) {
  CountingImage image;
  tolva::support::ProgramInformation information(image);
  EXPECT_EQ(information.ProgramVersion(), "");
  EXPECT_EQ(information.ProgramBuildDate(), "05.04.2018");
  EXPECT_EQ(information.ProgramVersion(), "");
  // Three calls gave three reads of each, so every call reads both the version and the date while
  // no version is known.
  EXPECT_EQ(image.versionReads, 3);
  EXPECT_EQ(image.dateReads, 3);
  image.version = "1.0.0.0";  // found at last: kept from now on
  EXPECT_EQ(information.ProgramVersion(), "1.0.0.0");
  EXPECT_EQ(information.ProgramBuildDate(), "05.04.2018");
  EXPECT_EQ(image.versionReads, 4);
}

}  // namespace
