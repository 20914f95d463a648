/*
 * Builds small ELF images in memory for tests: Write lays out the header, each section's bytes, a
 * generated .shstrtab and then the section header table, and fills the table entries and header
 * fields once every offset is known. Put is the one field writer and applies the byte order fixed
 * at construction. Write starts from a fresh buffer each time, so one writer can make several
 * images.
 */
#pragma once

// Small ELF files: a header, a few sections with their contents and the
// section-name table, in either class and byte order.

#include <cstdint>
#include <string>
#include <vector>

namespace tolva::testing {

// One section to place: its name goes into the generated name table and its contents are copied as
// they are.
struct ElfSectionShape {
  std::string name;
  std::vector<std::uint8_t> contents;
  std::uint32_t type = 1;  // SHT_PROGBITS
};

class ElfWriter {
 public:
  ElfWriter(bool is64, bool bigEndian) : is64_(is64), big_(bigEndian) {}

  // Header, then the contents of every section, then the name table, then the
  // section table (entry 0 empty, the name table last).
  std::vector<std::uint8_t> Write(const std::vector<ElfSectionShape>& sections) {
    bytes_.assign(is64_ ? 64 : 52, 0);
    std::vector<std::uint64_t> offsets;
    std::vector<std::uint32_t> nameOffsets;
    // The name table starts with a zero byte so that offset 0 is the empty name of the null entry.
    // For example, a 32-bit image with one 4-byte section "a" has its contents at 52, the names
    // "\0a\0.shstrtab\0" (13 bytes) at 56 and the table at 69, with three 40-byte entries, 189
    // bytes in all.
    std::vector<std::uint8_t> names{0};
    for (const auto& section : sections) {
      offsets.push_back(bytes_.size());
      bytes_.insert(bytes_.end(), section.contents.begin(), section.contents.end());
      nameOffsets.push_back(static_cast<std::uint32_t>(names.size()));
      names.insert(names.end(), section.name.begin(), section.name.end());
      names.push_back(0);
    }
    const std::uint32_t nameTableName = static_cast<std::uint32_t>(names.size());
    const std::string shstrtab = ".shstrtab";
    names.insert(names.end(), shstrtab.begin(), shstrtab.end());
    names.push_back(0);
    const std::uint64_t namesOffset = bytes_.size();
    bytes_.insert(bytes_.end(), names.begin(), names.end());
    const std::uint64_t table = bytes_.size();
    const std::size_t entry = is64_ ? 64 : 40;
    const auto count = static_cast<std::uint16_t>(sections.size() + 2);
    bytes_.resize(table + entry * count, 0);
    for (std::size_t i = 0; i < sections.size(); ++i) {
      Entry(table + entry * (i + 1), nameOffsets[i], sections[i].type, offsets[i],
            sections[i].contents.size());
    }
    // Type 3 is SHT_STRTAB. This entry is the last one, and that is the index the header gives as
    // the name table.
    Entry(table + entry * (count - 1), nameTableName, 3, namesOffset, names.size());
    Header(table, count, static_cast<std::uint16_t>(count - 1));
    return bytes_;
  }

  // Where the fields of the header and of section `index` lie, for tests
  // that spoil one of them.
  std::size_t SectionTableField() const { return is64_ ? 0x28 : 0x20; }
  std::size_t NameIndexField() const { return is64_ ? 0x3E : 0x32; }

 private:
  void Put(std::uint64_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // Big-endian writes the most significant byte first, so 0x0102 in two bytes becomes 01 02;
      // little-endian writes 02 01.
      const int shift = 8 * (big_ ? size - 1 - i : i);
      bytes_[at + static_cast<std::uint64_t>(i)] = static_cast<std::uint8_t>(value >> shift);
    }
  }
  void Header(std::uint64_t table, std::uint16_t count, std::uint16_t nameIndex) {
    // The magic, then the class (2 for 64-bit), the byte order (2 for big-endian) and ident
    // version 1; the other header fields stay zero.
    const std::uint8_t ident[] = {0x7F,
                                  'E',
                                  'L',
                                  'F',
                                  static_cast<std::uint8_t>(is64_ ? 2 : 1),
                                  static_cast<std::uint8_t>(big_ ? 2 : 1),
                                  1};
    for (std::size_t i = 0; i < sizeof ident; ++i) bytes_[i] = ident[i];
    Put(is64_ ? 0x28 : 0x20, table, is64_ ? 8 : 4);
    const std::uint64_t fields = is64_ ? 0x3A : 0x2E;
    Put(fields, is64_ ? 64 : 40, 2);
    Put(fields + 2, count, 2);
    Put(fields + 4, nameIndex, 2);
  }
  void Entry(std::uint64_t at, std::uint32_t name, std::uint32_t type, std::uint64_t offset,
             std::uint64_t size) {
    Put(at, name, 4);
    Put(at + 4, type, 4);
    // sh_offset and sh_size sit at 24 and 32 in a 64-bit entry and at 16 and 20 in a 32-bit one;
    // flags, address and the rest stay zero.
    Put(at + (is64_ ? 24 : 16), offset, is64_ ? 8 : 4);
    Put(at + (is64_ ? 32 : 20), size, is64_ ? 8 : 4);
  }

  bool is64_;
  bool big_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tolva::testing
