// The program's own file read at offsets: never past its end, and the build's
// facts found in an ELF file on disk, or none where there are none.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/elf_fixture.h"
#include "platform/posix/file_byte_source.h"
#include "platform/program_image.h"
#include "support/build_facts_record.h"

namespace tolva::platform {
namespace {

// mkstemp creates a file with a unique name, and its descriptor is closed at once. The bytes are
// then written through an ofstream opened by that name, and the destructor removes the file.
class ScratchFile {
 public:
  explicit ScratchFile(const std::vector<std::uint8_t>& bytes) {
    char name[] = "/tmp/tolva-image-XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    if (fd >= 0) close(fd);
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A read succeeds only when the whole span lies inside the file. Offset 6 plus 4 ends at 10 and
// fits the 10-byte file, while 7 plus 4 does not. An offset near the top of uint64_t must fail
// rather than wrap round, and an empty read at the very end succeeds.
TEST(FileByteSource, ReadsOnlyWhatTheFileHolds) {
  const ScratchFile file({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  const FileByteSource source(file.Path());
  ASSERT_TRUE(source.IsOpen());
  EXPECT_EQ(source.Size(), 10u);
  std::array<std::uint8_t, 4> four{};
  EXPECT_TRUE(source.Read(6, four));
  EXPECT_EQ(four, (std::array<std::uint8_t, 4>{6, 7, 8, 9}));
  EXPECT_FALSE(source.Read(7, four));
  EXPECT_FALSE(source.Read(std::numeric_limits<std::uint64_t>::max() - 1, four));
  EXPECT_TRUE(source.Read(10, std::span<std::uint8_t>()));

  // A missing path and a folder both leave the source unopened, and reads from it fail.
  for (const char* notAFile : {"/no/such/file", "/tmp"}) {
    const FileByteSource none(notAFile);
    EXPECT_FALSE(none.IsOpen()) << notAFile;
    EXPECT_FALSE(none.Read(0, four)) << notAFile;
  }
}

// The version comes from the build-facts record stored in an ELF section named .tolva_build. An
// ELF file without that section gives an empty string, and so do the record's bytes alone outside
// an ELF file and a missing file.
TEST(ElfProgramImage, TheVersionOfAFileIsItsRecordOrNothing) {
  const auto record = support::EncodeBuildFacts({"3.1.4.1", 0x4C8592D5}).value();
  const ScratchFile stamped(testing::ElfWriter(true, false).Write({{".tolva_build", record}}));
  const ScratchFile unstamped(testing::ElfWriter(true, false).Write({{".text", {1}}}));
  const ScratchFile notElf(record);
  auto& image = SystemProgramImage();
  EXPECT_EQ(image.GetFileVersionString(stamped.Path()), "3.1.4.1");
  EXPECT_EQ(image.GetFileVersionString(unstamped.Path()), "");
  EXPECT_EQ(image.GetFileVersionString(notElf.Path()), "");
  EXPECT_EQ(image.GetFileVersionString("/no/such/file"), "");
}

TEST(ElfProgramImage, AProgramWithoutTheRecordWasBuiltOn1January2000) {
  // The test program is not stamped by the build.
  EXPECT_EQ(SystemProgramImage().GetBuildDateString(), "01.01.2000");
  // The test executable, read through its own path, likewise yields no version.
  EXPECT_EQ(SystemProgramImage().GetFileVersionString(SystemProgramImage().ExecutablePath()), "");
}

}  // namespace
}  // namespace tolva::platform
