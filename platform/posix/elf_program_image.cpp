// The running program's version and build date on Linux: the record that the
// build adds to the executable, read back from the file (/proc/self/exe).

#include "platform/posix/file_byte_source.h"
#include "platform/program_image.h"
#include "support/build_facts_record.h"
#include "support/dos_date_time.h"

namespace tolva::platform {

namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";

class ElfProgramImage final : public ProgramImage {
 public:
  std::string ExecutablePath() override { return kOwnExecutable; }

  std::string GetFileVersionString(const std::string& path) override {
    const FileByteSource file(path);
    const auto facts = support::ReadElfBuildFacts(file);
    return facts ? facts->fileVersion : std::string();
  }

  std::string GetBuildDateString() override {
    const FileByteSource file(kOwnExecutable);
    if (!file.IsOpen()) return {};
    const auto facts = support::ReadElfBuildFacts(file);
    const auto date = facts ? support::DecodeDosDateTime(facts->dosStamp) : std::nullopt;
    return support::FormatDate(date.value_or(support::kNoBuildDate));
  }
};

}  // namespace

ProgramImage& SystemProgramImage() {
  static ElfProgramImage image;  // holds no state: one instance serves every caller
  return image;
}

}  // namespace tolva::platform
