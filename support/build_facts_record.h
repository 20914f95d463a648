#pragma once

// The two facts the build writes into a Linux executable, in a section of
// their own (kBuildFactsSection):
//
//   12 bytes  "TOLVA-BUILD\0"
//    4 bytes  the build's DOS date-time, little-endian
//    2 bytes  length of the version text, little-endian
//    n bytes  the version text (the "FileVersion" string), UTF-8

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/byte_source.h"

namespace tolva::support {

inline constexpr std::string_view kBuildFactsSection = ".tolva_build";

struct BuildFacts {
  std::string fileVersion;
  std::uint32_t dosStamp = 0;
  bool operator==(const BuildFacts&) const = default;
};

// Nothing for a version text longer than the record can hold.
std::optional<std::vector<std::uint8_t>> EncodeBuildFacts(const BuildFacts& facts);

// Nothing unless the bytes are exactly one whole record.
std::optional<BuildFacts> DecodeBuildFacts(std::span<const std::uint8_t> record);

// The record in an ELF file's build-facts section; nothing when there is none.
std::optional<BuildFacts> ReadElfBuildFacts(const ByteSource& file);

}  // namespace tolva::support
