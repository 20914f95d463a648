/*
 * Builds byte images of Portable Executable files for the image tests, in the loaded or file
 * layout. PeShape holds every header value a test may spoil, and its defaults give a sound 32-bit
 * image. MakePe writes the headers at fixed offsets, along with one ".rsrc" section and the
 * resource directory's stamp, and Put16/Put32 write little-endian values. The two offset helpers
 * let a test find and overwrite fields after MakePe.
 */
#pragma once

// Small Portable Executable images shaped as a test needs: the headers a
// linker writes, one ".rsrc" section, and a resource directory with a stamp.

#include <cstdint>
#include <vector>

#include "support/pe_image.h"

namespace tolva::testing {

// The defaults make a sound image. Each test changes only the fields it needs to break.
struct PeShape {
  support::PeLayout layout = support::PeLayout::Loaded;
  std::uint16_t magic = 0x10B;  // 0x20B: PE32+
  std::uint32_t newHeader = 0x80;
  std::uint32_t directoryCount = 16;
  std::uint32_t resourceAddress = 0x2000;
  std::uint32_t resourceSize = 0x100;
  std::uint32_t sizeOfImage = 0x3000;
  std::uint32_t sectionRawOffset = 0x400;  // the ".rsrc" section in the file
  std::uint32_t sectionRawSize = 0x200;
  std::uint32_t stamp = 0x4C8592D5;
  std::uint16_t machine = 0x14C;  // i386
};

// Little-endian, keeping the low 16 bits of value. The caller must leave room at at.
inline void Put16(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
  image[at] = static_cast<std::uint8_t>(value);
  image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void Put32(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
  Put16(image, at, value & 0xFFFF);
  Put16(image, at + 2, value >> 16);
}

// Offsets of the optional header's fields in the image MakePe builds.
inline std::size_t OptionalHeaderAt(const PeShape& shape) {
  // 4 bytes of signature plus the 20-byte file header.
  return shape.newHeader + 24;
}
inline std::size_t OptionalHeaderSize(const PeShape& shape) {
  // 96 or 112 bytes of fixed fields, plus 16 data directories of 8 bytes each.
  return shape.magic == 0x20B ? 240 : 224;
}

inline std::vector<std::uint8_t> MakePe(const PeShape& shape) {
  const bool loaded = shape.layout == support::PeLayout::Loaded;
  // A loaded image is as long as its SizeOfImage, 0x3000 by default. A file is 0x600 bytes, which
  // ends exactly where the section's raw data ends (0x400 + 0x200).
  std::vector<std::uint8_t> image(loaded ? shape.sizeOfImage : 0x600);
  image[0] = 'M';
  image[1] = 'Z';
  Put32(image, 0x3C, shape.newHeader);
  const std::size_t pe = shape.newHeader;
  // The PE signature.
  Put32(image, pe, 0x00004550);
  Put16(image, pe + 4, shape.machine);
  Put16(image, pe + 6, 1);  // one section
  const bool plus = shape.magic == 0x20B;
  // The file header's SizeOfOptionalHeader field, set to the size for the chosen magic.
  Put16(image, pe + 20, static_cast<std::uint32_t>(OptionalHeaderSize(shape)));
  const std::size_t optional = OptionalHeaderAt(shape);
  Put16(image, optional, shape.magic);
  Put32(image, optional + 56, shape.sizeOfImage);
  // NumberOfRvaAndSizes, whose offset depends on whether the header is PE32 or PE32+.
  Put32(image, optional + (plus ? 108 : 92), shape.directoryCount);
  const std::size_t directories = optional + (plus ? 112 : 96);
  // The resource table is data directory 2, 16 bytes into the directories.
  Put32(image, directories + 16, shape.resourceAddress);
  Put32(image, directories + 20, shape.resourceSize);
  const std::size_t section = optional + OptionalHeaderSize(shape);
  // The remaining name bytes are zero.
  const char name[8] = {'.', 'r', 's', 'r', 'c'};
  for (std::size_t i = 0; i < 8; ++i) image[section + i] = static_cast<std::uint8_t>(name[i]);
  Put32(image, section + 8, shape.sectionRawSize);
  // The section's virtual address stays 0x2000 whatever resourceAddress says, so a different
  // address lands outside the section.
  Put32(image, section + 12, 0x2000);
  Put32(image, section + 16, shape.sectionRawSize);
  Put32(image, section + 20, shape.sectionRawOffset);
  // The directory sits at its virtual address when loaded and at its raw offset in the file. Its
  // stamp goes 4 bytes in, and its other bytes stay zero.
  const std::size_t directory = loaded ? 0x2000 : 0x400;
  Put32(image, directory + 4, shape.stamp);
  return image;
}

}  // namespace tolva::testing
