/*
 * Finds one named section in an ELF file of either class and byte order, reading only the header,
 * the section entries and the chosen contents through a ByteSource. ReadLayout checks the
 * identification bytes and collects where the section table is and how it is laid out. ReadSection
 * decodes one entry, Contents loads a section under a size cap, and NameIs compares a string-table
 * name. ReadElfSection loads the name table first, then walks the entries until a name matches.
 */
#include "support/elf_sections.h"

#include <array>

#include "support/little_endian.h"

namespace tolva::support {

namespace {

constexpr std::uint32_t kNoBits = 8;  // SHT_NOBITS: the section takes no room in the file
constexpr std::uint16_t kIndexElsewhere = 0xFFFF;  // SHN_XINDEX
// Section names are short; a string table larger than this is not one a
// linker wrote for a program of ours.
constexpr std::size_t kMaxNameTableSize = 1 << 20;

// sectionEntrySize is the size the file states, which may exceed the bytes actually read from each
// entry.
struct Layout {
  bool is64 = false;
  bool bigEndian = false;
  std::uint64_t sectionTable = 0;
  std::uint16_t sectionEntrySize = 0;
  std::uint16_t sectionCount = 0;
  std::uint16_t nameTableIndex = 0;
};

struct Section {
  std::uint32_t name = 0;
  std::uint32_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

std::optional<Layout> ReadLayout(const ByteSource& file) {
  std::array<std::uint8_t, 64> header{};
  // A 32-bit header is 52 bytes. The 12 further bytes of a 64-bit header are read only after the
  // class byte says 64-bit.
  if (!file.Read(0, std::span(header).first(52))) return std::nullopt;
  if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') {
    return std::nullopt;
  }
  Layout layout;
  // The class byte must be 1 or 2 (32- or 64-bit) and the data byte 1 or 2 (little- or
  // big-endian); anything else is refused.
  if (header[4] != 1 && header[4] != 2) return std::nullopt;
  if (header[5] != 1 && header[5] != 2) return std::nullopt;
  layout.is64 = header[4] == 2;
  layout.bigEndian = header[5] == 2;
  if (layout.is64 && !file.Read(52, std::span(header).subspan(52))) return std::nullopt;
  const std::span<const std::uint8_t> bytes(header);
  const bool big = layout.bigEndian;
  // The entry size is at this offset, with the count at +2 and the name-table index at +4. The
  // table offset itself is at 0x28 in 64-bit headers and 0x20 in 32-bit ones.
  const std::size_t fields = layout.is64 ? 0x3A : 0x2E;
  layout.sectionTable =
      layout.is64 ? ReadU64(bytes, 0x28, big).value_or(0) : ReadU32(bytes, 0x20, big).value_or(0);
  layout.sectionEntrySize = ReadU16(bytes, fields, big).value_or(0);
  layout.sectionCount = ReadU16(bytes, fields + 2, big).value_or(0);
  layout.nameTableIndex = ReadU16(bytes, fields + 4, big).value_or(0);
  const std::uint16_t entrySize = layout.is64 ? 64 : 40;
  // A zero offset means the file has no section table. An entry size smaller than the fields read
  // would make consecutive entries overlap.
  if (layout.sectionTable == 0 || layout.sectionEntrySize < entrySize) return std::nullopt;
  // A name-table index stored elsewhere is not followed, so such files are refused.
  if (layout.nameTableIndex == kIndexElsewhere) return std::nullopt;
  if (layout.nameTableIndex >= layout.sectionCount) return std::nullopt;
  return layout;
}

std::optional<Section> ReadSection(const ByteSource& file, const Layout& layout,
                                   std::uint16_t index) {
  std::array<std::uint8_t, 64> entry{};
  const std::span<std::uint8_t> fields = std::span(entry).first(layout.is64 ? 64 : 40);
  // With the table at 0x1000 and 64-byte entries, entry 3 is at 0x10C0. A sum that wraps lands
  // below the table start and is refused.
  const std::uint64_t at = layout.sectionTable + std::uint64_t{index} * layout.sectionEntrySize;
  if (at < layout.sectionTable || !file.Read(at, fields)) return std::nullopt;
  const std::span<const std::uint8_t> bytes(entry);
  const bool big = layout.bigEndian;
  Section section;
  section.name = ReadU32(bytes, 0, big).value_or(0);
  section.type = ReadU32(bytes, 4, big).value_or(0);
  if (layout.is64) {
    section.offset = ReadU64(bytes, 24, big).value_or(0);
    section.size = ReadU64(bytes, 32, big).value_or(0);
  } else {
    section.offset = ReadU32(bytes, 16, big).value_or(0);
    section.size = ReadU32(bytes, 20, big).value_or(0);
  }
  return section;
}

std::optional<std::vector<std::uint8_t>> Contents(const ByteSource& file, const Section& section,
                                                  std::size_t maxSize) {
  // A NOBITS section has a size but occupies no bytes in the file.
  if (section.type == kNoBits || section.size > maxSize) return std::nullopt;
  if (!FitsIn(file.Size(), section.offset, section.size)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(section.size));
  if (!file.Read(section.offset, bytes)) return std::nullopt;
  return bytes;
}

bool NameIs(const std::vector<std::uint8_t>& names, std::uint32_t at, std::string_view name) {
  // There must be room for the name and its terminating zero. The zero check below stops a longer
  // name with the same start, such as ".tolva_build2", from matching.
  if (!FitsIn(names.size(), at, name.size() + 1)) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (names[at + i] != static_cast<std::uint8_t>(name[i])) return false;
  }
  return names[at + name.size()] == 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadElfSection(const ByteSource& file,
                                                        std::string_view name,
                                                        std::size_t maxSize) {
  const auto layout = ReadLayout(file);
  if (!layout) return std::nullopt;
  const auto nameSection = ReadSection(file, *layout, layout->nameTableIndex);
  if (!nameSection) return std::nullopt;
  const auto names = Contents(file, *nameSection, kMaxNameTableSize);
  if (!names) return std::nullopt;
  // Entry 0 is checked as well. A failed entry read ends the search instead of skipping that
  // entry.
  for (std::uint16_t i = 0; i < layout->sectionCount; ++i) {
    const auto section = ReadSection(file, *layout, i);
    if (!section) return std::nullopt;
    if (NameIs(*names, section->name, name)) return Contents(file, *section, maxSize);
  }
  return std::nullopt;
}

}  // namespace tolva::support
