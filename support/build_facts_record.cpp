/*
 * Builds and parses the build-facts record: the magic bytes, a 4-byte stamp and a 2-byte length
 * (both little-endian), then the version text. Encoding and decoding invert each other for texts
 * up to 65535 bytes. ReadElfBuildFacts fetches the named ELF section, capped at the largest
 * possible record, then decodes it.
 */
#include "support/build_facts_record.h"

#include <algorithm>

#include "support/elf_sections.h"
#include "support/little_endian.h"

namespace tolva::support {

namespace {

constexpr std::string_view kMagic{"TOLVA-BUILD\0", 12};
// 12 + 4 + 2 = 18 bytes come before the text.
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 2;
constexpr std::size_t kMaxVersionLength = 0xFFFF;
// No valid record can be longer than this, so larger sections are not read at all.
constexpr std::size_t kMaxRecordSize = kHeaderSize + kMaxVersionLength;

// Writes the lowest byte first: 0x1234 with 2 bytes appends 34 12.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeBuildFacts(const BuildFacts& facts) {
  if (facts.fileVersion.size() > kMaxVersionLength) return std::nullopt;
  std::vector<std::uint8_t> record(kMagic.begin(), kMagic.end());
  PutLittleEndian(record, facts.dosStamp, 4);
  PutLittleEndian(record, static_cast<std::uint32_t>(facts.fileVersion.size()), 2);
  record.insert(record.end(), facts.fileVersion.begin(), facts.fileVersion.end());
  return record;
}

std::optional<BuildFacts> DecodeBuildFacts(std::span<const std::uint8_t> record) {
  if (record.size() < kHeaderSize) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), record.begin())) return std::nullopt;
  const auto stamp = ReadU32(record, kMagic.size());
  const auto length = ReadU16(record, kMagic.size() + 4);
  // The text must fill the rest of the record exactly. Twenty bytes carrying a length of 3 are
  // refused, since 20 - 18 = 2. The size check above keeps the subtraction from going under zero.
  if (!stamp || !length || record.size() - kHeaderSize != *length) return std::nullopt;
  BuildFacts facts;
  facts.dosStamp = *stamp;
  facts.fileVersion.assign(record.begin() + kHeaderSize, record.end());
  return facts;
}

std::optional<BuildFacts> ReadElfBuildFacts(const ByteSource& file) {
  const auto section = ReadElfSection(file, kBuildFactsSection, kMaxRecordSize);
  if (!section) return std::nullopt;
  return DecodeBuildFacts(*section);
}

}  // namespace tolva::support
