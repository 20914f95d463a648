// The version and build date of a real program of our build, this test
// program, which the build stamps as it stamps the others: the version
// resource through the version-information functions, and the stamp of the
// module as loaded and as a file agreeing.

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/program_image.h"
#include "platform/windows/wide_text.h"
#include "support/dos_date_time.h"
#include "support/pe_image.h"

namespace {

using tolva::platform::SystemProgramImage;
using tolva::support::PeLayout;

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(std::filesystem::path(tolva::platform::WideFromUtf8(path).value_or(L"")),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole image of a loaded module, as far as the loader reports it.
std::span<const std::uint8_t> Mapped(HMODULE module) {
  MODULEINFO info{};
  if (!GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info)) return {};
  return {static_cast<const std::uint8_t*>(info.lpBaseOfDll), info.SizeOfImage};
}

TEST(BuildFactsWindows, TheVersionIsWhatTheBuildWrote) {
  auto& image = SystemProgramImage();
  const std::string path = image.ExecutablePath();
  ASSERT_NE(path.find("tolva_windows_tests.exe"), std::string::npos) << path;
  EXPECT_EQ(image.GetFileVersionString(path), TOLVA_FILE_VERSION);
}

TEST(BuildFactsWindows, TheLoadedModuleAndItsFileCarryTheSameValidStamp) {
  const std::vector<std::uint8_t> file = FileBytes(SystemProgramImage().ExecutablePath());
  const auto fromFile = tolva::support::ReadResourceTimeStamp(file, PeLayout::File);
  ASSERT_TRUE(fromFile.has_value());
  const auto date = tolva::support::DecodeDosDateTime(*fromFile);
  ASSERT_TRUE(date.has_value()) << std::hex << *fromFile;
  EXPECT_EQ(SystemProgramImage().GetBuildDateString(), tolva::support::FormatDate(*date));

  const auto loaded = Mapped(GetModuleHandleW(nullptr));
  const auto directory = tolva::support::FindResourceDirectory(loaded, PeLayout::Loaded);
  ASSERT_TRUE(directory.has_value());
  EXPECT_EQ(tolva::support::ReadResourceTimeStamp(loaded, PeLayout::Loaded), fromFile);
  // Cut just after the directory's first 16 bytes it is still read; one byte
  // less and it is refused rather than read past the range.
  EXPECT_EQ(tolva::support::ReadResourceTimeStamp(loaded.first(*directory + 16), PeLayout::Loaded),
            fromFile);
  EXPECT_EQ(tolva::support::ReadResourceTimeStamp(loaded.first(*directory + 15), PeLayout::Loaded),
            std::nullopt);
}

TEST(BuildFactsWindows, ASystemModuleGivesADateOrTheFallback) {
  const auto kernel = Mapped(GetModuleHandleW(L"kernel32.dll"));
  ASSERT_FALSE(kernel.empty());
  const std::string date = tolva::support::GetBuildDateString(kernel);
  EXPECT_EQ(date.size(), 10u) << date;
}

TEST(BuildFactsWindows, FilesWithoutVersionTextGiveNone) {
  auto& image = SystemProgramImage();
  EXPECT_EQ(image.GetFileVersionString("Z:\\no\\such\\program.exe"), "");
  EXPECT_EQ(image.GetFileVersionString(std::string("bad\xff", 4)), "");
}

}  // namespace
