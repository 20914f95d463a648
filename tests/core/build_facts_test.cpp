// The build's facts in a Linux executable: the record, and the ELF section
// that carries it, read with every offset checked against the file.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "elf_fixture.h"
#include "support/build_facts_record.h"
#include "support/byte_source.h"

namespace {

using tolva::support::BuildFacts;
using tolva::support::DecodeBuildFacts;
using tolva::support::EncodeBuildFacts;
using tolva::support::MemoryByteSource;
using tolva::support::ReadElfBuildFacts;
using tolva::testing::ElfWriter;
using Bytes = std::vector<std::uint8_t>;

// The stamp is a DOS date-time; the DosDateTime tests below decode this same value to 5 April
// 2018, 18:22:42.
const BuildFacts kFacts{"0.1.0.7", 0x4C8592D5};

// value() throws if encoding fails, so a broken encoder fails the calling test instead of handing
// on an empty record.
Bytes Record() {
  return EncodeBuildFacts(kFacts).value();
}

std::optional<BuildFacts> FactsIn(const Bytes& file) {
  // The copy is a heap array of exactly file.size() bytes, so any read past the end leaves the
  // allocation instead of landing in spare vector capacity.
  const auto copy = std::make_unique<std::uint8_t[]>(file.size());
  std::copy(file.begin(), file.end(), copy.get());
  const MemoryByteSource source(std::span(copy.get(), file.size()));
  return ReadElfBuildFacts(source);
}

TEST(BuildFactsRecord, ReadsBackWhatItWroteAndNothingElse) {
  EXPECT_EQ(DecodeBuildFacts(Record()), kFacts);
  EXPECT_EQ(DecodeBuildFacts(EncodeBuildFacts({"", 0}).value()), (BuildFacts{"", 0}));
  // Decoding demands the exact length: one byte more or one less than the record is refused, as is
  // a changed first byte.
  Bytes longer = Record();
  longer.push_back('x');
  EXPECT_EQ(DecodeBuildFacts(longer), std::nullopt);
  Bytes shorter = Record();
  shorter.pop_back();
  EXPECT_EQ(DecodeBuildFacts(shorter), std::nullopt);
  Bytes otherMagic = Record();
  otherMagic[0] = 'X';
  EXPECT_EQ(DecodeBuildFacts(otherMagic), std::nullopt);
  EXPECT_EQ(EncodeBuildFacts({std::string(0x10000, '1'), 0}), std::nullopt);
}

TEST(ElfBuildFacts, FoundInEveryClassAndByteOrder) {
  for (const bool is64 : {false, true}) {
    for (const bool big : {false, true}) {
      ElfWriter writer(is64, big);
      // ".tolva_build_other" shares the wanted name as a prefix, so only a whole-name match picks
      // the record.
      const Bytes file = writer.Write(
          {{".text", {1, 2, 3}}, {".tolva_build", Record()}, {".tolva_build_other", {9}}});
      EXPECT_EQ(FactsIn(file), kFacts) << "64 bits " << is64 << ", big-endian " << big;
    }
  }
}

TEST(ElfBuildFacts, AFileWithoutTheSectionHasNone) {
  ElfWriter writer(true, false);
  EXPECT_EQ(FactsIn(writer.Write({{".text", {1, 2, 3}}})), std::nullopt);
  // A name one character short must not match either.
  EXPECT_EQ(FactsIn(writer.Write({{".tolva_buil", Record()}})), std::nullopt);
  EXPECT_EQ(FactsIn(writer.Write({{".tolva_build", Record(), 8}})), std::nullopt)
      << "a section without contents in the file";
  EXPECT_EQ(FactsIn(Record()), std::nullopt) << "not an ELF file";
}

TEST(ElfBuildFacts, FilesThatLieGiveNone) {
  using Spoil = std::function<void(Bytes&, const ElfWriter&)>;
  const auto put64 = [](Bytes& file, std::size_t at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
      file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  // Each case spoils one header field of a sound 64-bit little-endian file: byte 4 is the ELF
  // class, where only 1 and 2 are defined, and 0x3A is the section entry size, where 64-bit
  // entries take 64 bytes, so 40 is too small.
  const std::pair<const char*, Spoil> cases[] = {
      {"section table past the end",
       [&](Bytes& f, const ElfWriter& w) { put64(f, w.SectionTableField(), f.size()); }},
      {"section table wrapping round",
       [&](Bytes& f, const ElfWriter& w) { put64(f, w.SectionTableField(), ~0ull - 8); }},
      {"name table index out of range",
       [](Bytes& f, const ElfWriter& w) { f[w.NameIndexField()] = 9; }},
      {"name table index in an extra field",
       [](Bytes& f, const ElfWriter& w) {
         // 0xFFFF in the 16-bit name index is SHN_XINDEX in ELF, which sends a reader to section
         // 0's link field for the real index.
         f[w.NameIndexField()] = 0xFF;
         f[w.NameIndexField() + 1] = 0xFF;
       }},
      {"unknown class", [](Bytes& f, const ElfWriter&) { f[4] = 3; }},
      {"section entries too small", [](Bytes& f, const ElfWriter&) { f[0x3A] = 40; }},
  };
  ElfWriter writer(true, false);
  const Bytes sound = writer.Write({{".tolva_build", Record()}});
  for (const auto& [what, spoil] : cases) {
    Bytes file = sound;
    spoil(file, writer);
    EXPECT_EQ(FactsIn(file), std::nullopt) << what;
  }
}

TEST(ElfBuildFacts, SectionsThatLieGiveNone) {
  ElfWriter writer(false, false);
  // The 32-bit header keeps the section table offset at 0x20; only its low two bytes are read, so
  // this assumes the table starts below 64 KiB.
  const Bytes sound = writer.Write({{".tolva_build", Record()}});
  // The 32-bit section table: entry 0 empty, 1 the record, 2 the names.
  const std::size_t table = sound[0x20] | (sound[0x21] << 8);
  // Entry 1 begins at table + 40 and entry 2 at table + 80; within an entry the name offset is at
  // +0, the file offset at +16 and the size at +20, as in the 32-bit ELF layout.
  const auto put32 = [](Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
      {"contents past the end",
       [&](Bytes& f) { put32(f, table + 40 + 16, static_cast<std::uint32_t>(f.size() - 4)); }},
      {"contents wrapping round", [&](Bytes& f) { put32(f, table + 40 + 16, 0xFFFFFFF0); }},
      {"size past the end", [&](Bytes& f) { put32(f, table + 40 + 20, 0xFFFFFFF0); }},
      {"name past the name table", [&](Bytes& f) { put32(f, table + 40, 0x10000); }},
      {"name table past the end", [&](Bytes& f) { put32(f, table + 80 + 20, 0x7FFFFFFF); }},
  };
  // The unspoiled file must read first, so each refusal below is due to its own spoil.
  ASSERT_EQ(FactsIn(sound), kFacts);
  for (const auto& [what, spoil] : cases) {
    Bytes file = sound;
    spoil(file);
    EXPECT_EQ(FactsIn(file), std::nullopt) << what;
  }
  // Every cut short of the whole file, from zero bytes up, must give none.
  for (std::size_t size = 0; size < sound.size(); ++size) {
    const Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_EQ(FactsIn(cut), std::nullopt) << size << " bytes";
  }
}

}  // namespace
