// tolva-build-stamp: writes the build's facts into the programs it builds.
//
//   tolva-build-stamp record VERSION OUTPUT   the facts record of a Linux executable
//   tolva-build-stamp pe EXECUTABLE VERSION OUTPUT
//                                             the DOS date-time into the time-stamp
//                                             field of a Windows executable's
//                                             resource directory (MinGW leaves 0),
//                                             and the facts written into OUTPUT
//   tolva-build-stamp show RECORD             "VERSION dd.mm.yyyy" of a record, for
//                                             tests of what a program reads back
//
// The date is now, or SOURCE_DATE_EPOCH when it is set, so that two builds of
// the same sources give the same files. It is taken in UTC.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/build_facts_record.h"
#include "support/dos_date_time.h"
#include "support/pe_image.h"

namespace {

using tolva::support::BuildFacts;

int Fail(const std::string& reason) {
  std::fprintf(stderr, "tolva-build-stamp: %s\n", reason.c_str());
  return 1;
}

// Seconds since 1970 of the build: SOURCE_DATE_EPOCH as a decimal number, or now.
std::optional<std::int64_t> BuildSeconds(std::string& reason) {
  const char* given = std::getenv("SOURCE_DATE_EPOCH");
  if (given == nullptr || *given == '\0') return static_cast<std::int64_t>(std::time(nullptr));
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(given, &end, 10);
  if (errno != 0 || *end != '\0' || seconds < 0) {
    reason = std::string("SOURCE_DATE_EPOCH is not a number of seconds: ") + given;
    return std::nullopt;
  }
  return seconds;
}

// A DOS date-time holds the years 1980 to 2107; a build date outside them
// (SOURCE_DATE_EPOCH=0 is a common choice) is stored as the nearest it holds.
std::optional<std::uint32_t> BuildStamp(std::string& reason) {
  using tolva::support::TDateTime;
  const auto seconds = BuildSeconds(reason);
  if (!seconds) return std::nullopt;
  constexpr std::int64_t kLastSecond = 4354819199;  // 2107-12-31 23:59:59 UTC
  TDateTime when = tolva::support::DateTimeFromUnixSeconds(std::min(*seconds, kLastSecond + 1));
  const TDateTime first{1980, 1, 1, 0, 0, 0};
  const TDateTime last{2107, 12, 31, 23, 59, 58};
  if (when < first || when > last) {
    when = when < first ? first : last;
    std::fprintf(stderr, "tolva-build-stamp: the build date is stored as %s\n",
                 tolva::support::FormatDate(when).c_str());
  }
  return tolva::support::EncodeDosDateTime(when);
}

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  return static_cast<bool>(in);
}

bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

int Record(const std::string& version, const std::string& output) {
  std::string reason;
  const auto stamp = BuildStamp(reason);
  if (!stamp) return Fail(reason);
  const auto record = tolva::support::EncodeBuildFacts(BuildFacts{version, *stamp});
  if (!record) return Fail("the version text is too long");
  if (!WriteWhole(output, *record)) return Fail("cannot write " + output);
  return 0;
}

int PatchPe(const std::string& path, const std::string& version, const std::string& output) {
  std::string reason;
  const auto stamp = BuildStamp(reason);
  if (!stamp) return Fail(reason);
  const auto record = tolva::support::EncodeBuildFacts(BuildFacts{version, *stamp});
  if (!record) return Fail("the version text is too long");
  std::vector<std::uint8_t> image;
  if (!ReadWhole(path, image)) return Fail("cannot read " + path);
  const auto field = tolva::support::FindResourceTimeStamp(image, tolva::support::PeLayout::File);
  if (!field) return Fail(path + " has no resource directory to stamp");
  for (int i = 0; i < 4; ++i) image[*field + i] = static_cast<std::uint8_t>(*stamp >> (8 * i));
  if (!WriteWhole(path, image)) return Fail("cannot write " + path);
  if (!WriteWhole(output, *record)) return Fail("cannot write " + output);
  return 0;
}

int Show(const std::string& path) {
  std::vector<std::uint8_t> record;
  if (!ReadWhole(path, record)) return Fail("cannot read " + path);
  const auto facts = tolva::support::DecodeBuildFacts(record);
  if (!facts) return Fail(path + " is not a record of build facts");
  const auto date = tolva::support::DecodeDosDateTime(facts->dosStamp);
  std::printf("%s %s\n", facts->fileVersion.c_str(),
              tolva::support::FormatDate(date.value_or(tolva::support::kNoBuildDate)).c_str());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "record") return Record(args[1], args[2]);
  if (args.size() == 4 && args[0] == "pe") return PatchPe(args[1], args[2], args[3]);
  if (args.size() == 2 && args[0] == "show") return Show(args[1]);
  std::fprintf(stderr,
               "usage: tolva-build-stamp record VERSION OUTPUT\n"
               "       tolva-build-stamp pe EXECUTABLE VERSION OUTPUT\n"
               "       tolva-build-stamp show RECORD\n");
  return 2;
}
