// Any bytes as a Portable Executable image, mapped or as a file, and as an ELF
// file carrying build facts: never a read outside them, and a stamp only where
// the bytes hold one. Random bytes seldom get past the signatures, so the
// input is also taken as patches to sound images (offset and value pairs).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/elf_fixture.h"
#include "core/pe_fixture.h"

#include "support/build_facts_record.h"
#include "support/byte_source.h"
#include "support/little_endian.h"
#include "support/pe_image.h"

namespace {

using tolva::support::PeLayout;

void CheckLayout(std::span<const std::uint8_t> image, PeLayout layout) {
  const auto field = tolva::support::FindResourceTimeStamp(image, layout);
  const auto stamp = tolva::support::ReadResourceTimeStamp(image, layout);
  if (field.has_value() != stamp.has_value()) __builtin_trap();
  if (field && tolva::support::ReadU32(image, *field) != stamp) __builtin_trap();
  const auto date = tolva::support::GetBuildDateString(image, layout);
  if (date.size() != 10 || date[2] != '.' || date[5] != '.') __builtin_trap();
}

void CheckExactly(const std::vector<std::uint8_t>& image) {
  // A copy of exactly the image's size, so that the sanitizer sees any read past it.
  const auto copy = std::make_unique<std::uint8_t[]>(image.size());
  std::copy(image.begin(), image.end(), copy.get());
  const std::span<const std::uint8_t> bytes(copy.get(), image.size());
  CheckLayout(bytes, PeLayout::Loaded);
  CheckLayout(bytes, PeLayout::File);
  const auto bits = tolva::support::ImageBits(bytes);
  if (bits && *bits != 0 && *bits != 32 && *bits != 64) __builtin_trap();
  const tolva::support::MemoryByteSource file(bytes);
  const auto facts = tolva::support::ReadElfBuildFacts(file);
  if (facts && facts->fileVersion.size() >= image.size()) __builtin_trap();
}

// Each 5 bytes of `patches`: a 16-bit offset into the image and a byte to put
// there, or (high bit of the offset set) a new length of the image.
void Patch(std::vector<std::uint8_t>& image, std::span<const std::uint8_t> patches) {
  for (std::size_t i = 0; i + 5 <= patches.size(); i += 5) {
    const std::size_t offset = (patches[i] | (patches[i + 1] << 8)) & 0x7FFF;
    if ((patches[i + 1] & 0x80) != 0) {
      image.resize(std::min(image.size(), offset));
    } else if (offset < image.size()) {
      for (std::size_t b = 0; b < 3 && offset + b < image.size(); ++b) {
        image[offset + b] = patches[i + 2 + b];
      }
    }
  }
}

std::vector<std::uint8_t> SoundImage(std::uint8_t choice) {
  if ((choice & 4) != 0) {
    const std::vector<std::uint8_t> record =
        tolva::support::EncodeBuildFacts({"1.2.3.4", 0x4C8592D5}).value();
    return tolva::testing::ElfWriter((choice & 1) != 0, (choice & 2) != 0)
        .Write({{".text", {1, 2, 3}}, {".tolva_build", record}});
  }
  tolva::testing::PeShape shape;
  shape.layout = (choice & 1) != 0 ? PeLayout::File : PeLayout::Loaded;
  shape.magic = (choice & 2) != 0 ? 0x20B : 0x10B;
  return tolva::testing::MakePe(shape);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  CheckExactly({bytes.begin(), bytes.end()});
  if (size == 0) return 0;
  std::vector<std::uint8_t> image = SoundImage(data[0]);
  Patch(image, bytes.subspan(1));
  CheckExactly(image);
  return 0;
}
