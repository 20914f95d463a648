/*
 * Finds the resource directory of a PE image, either in a loaded module or in the file's bytes,
 * and reads its time stamp as the build date. ReadHeaders checks the signatures and takes the
 * section count, optional header size, image size and resource address from the headers. For the
 * file layout, FileOffsetOf maps that relative address through the section table. ImageBits reads
 * only the machine field.
 */
#include "support/pe_image.h"

#include "support/little_endian.h"

namespace tolva::support {

namespace {

constexpr std::size_t kDosHeaderSize = 64;
// The DOS header keeps the file offset of the "PE\0\0" signature here; the file header follows
// those four bytes.
constexpr std::size_t kNewHeaderOffsetField = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kResourceDirectorySize = 16;
// Index of the resource entry among the data directories; each entry is an 8-byte address and
// size.
constexpr std::uint32_t kResourceEntry = 2;
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;

// The two optional header kinds place the directory count and directories differently, because
// PE32+ has wider fields before them.
struct OptionalHeaderShape {
  std::size_t sizeOfImage;     // offset of SizeOfImage in the optional header
  std::size_t directoryCount;  // offset of NumberOfRvaAndSizes
  std::size_t directories;     // offset of the first data directory
};

std::optional<OptionalHeaderShape> ShapeOf(std::uint16_t magic) {
  if (magic == kMagicPe32) return OptionalHeaderShape{56, 92, 96};
  if (magic == kMagicPe32Plus) return OptionalHeaderShape{56, 108, 112};
  return std::nullopt;
}

struct Headers {
  std::uint64_t optionalHeader = 0;
  std::uint16_t optionalHeaderSize = 0;
  std::uint16_t sectionCount = 0;
  std::uint32_t sizeOfImage = 0;
  std::uint32_t resourceAddress = 0;
};

std::optional<Headers> ReadHeaders(std::span<const std::uint8_t> image) {
  if (image.size() < kDosHeaderSize || image[0] != 'M' || image[1] != 'Z') return std::nullopt;
  const auto peHeader = ReadU32(image, kNewHeaderOffsetField);
  // An offset outside the image leaves ReadU32 empty. An empty result compares unequal to the
  // signature, so it fails like a wrong signature.
  if (!peHeader || ReadU32(image, *peHeader) != 0x00004550u) return std::nullopt;  // "PE\0\0"
  const std::uint64_t fileHeader = std::uint64_t{*peHeader} + 4;
  Headers headers;
  headers.optionalHeader = fileHeader + kFileHeaderSize;
  const auto sections = ReadU16(image, fileHeader + 2);
  const auto optionalSize = ReadU16(image, fileHeader + 16);
  const auto magic = ReadU16(image, headers.optionalHeader);
  if (!sections || !optionalSize || !magic) return std::nullopt;
  const auto shape = ShapeOf(*magic);
  if (!shape) return std::nullopt;
  headers.sectionCount = *sections;
  headers.optionalHeaderSize = *optionalSize;
  // The resource entry must lie within the optional header the image declares.
  const std::size_t resourceEntry = shape->directories + 8 * kResourceEntry;
  // For PE32 the entry spans 96 + 16 = 112 up to 120; for PE32+ it spans 128 up to 136.
  if (*optionalSize < resourceEntry + 8) return std::nullopt;
  const auto count = ReadU32(image, headers.optionalHeader + shape->directoryCount);
  if (!count || *count <= kResourceEntry) return std::nullopt;
  const auto sizeOfImage = ReadU32(image, headers.optionalHeader + shape->sizeOfImage);
  const auto address = ReadU32(image, headers.optionalHeader + resourceEntry);
  const auto size = ReadU32(image, headers.optionalHeader + resourceEntry + 4);
  if (!sizeOfImage || !address || !size) return std::nullopt;
  // A zero address means the image has no resources. The directory must also fit within
  // SizeOfImage, the extent of the loaded module.
  if (*address == 0 || *size < kResourceDirectorySize) return std::nullopt;
  if (!FitsIn(*sizeOfImage, *address, kResourceDirectorySize)) return std::nullopt;
  headers.sizeOfImage = *sizeOfImage;
  headers.resourceAddress = *address;
  return headers;
}

// The file offset of a relative address, through the section that holds it
// in the file.
std::optional<std::uint64_t> FileOffsetOf(std::span<const std::uint8_t> image,
                                          const Headers& headers, std::uint32_t address,
                                          std::uint32_t length) {
  // The section table starts after the optional header's declared size, not after the fields read
  // above.
  const std::uint64_t table = headers.optionalHeader + headers.optionalHeaderSize;
  for (std::uint32_t i = 0; i < headers.sectionCount; ++i) {
    const std::uint64_t section = table + std::uint64_t{i} * kSectionHeaderSize;
    const auto virtualAddress = ReadU32(image, section + 12);
    const auto rawSize = ReadU32(image, section + 16);
    const auto rawOffset = ReadU32(image, section + 20);
    if (!virtualAddress || !rawSize || !rawOffset) return std::nullopt;
    if (address < *virtualAddress) continue;
    const std::uint64_t within = address - *virtualAddress;
    // Only a section's raw data counts. Take VirtualAddress 0x3000, raw size 0x200 and raw offset
    // 0x1400: address 0x3010 gives 0x1410, while 0x3200 lies past the raw bytes and goes on to the
    // next section.
    if (FitsIn(*rawSize, within, length)) return std::uint64_t{*rawOffset} + within;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindResourceDirectory(std::span<const std::uint8_t> image,
                                                 PeLayout layout) {
  const auto headers = ReadHeaders(image);
  if (!headers) return std::nullopt;
  std::optional<std::uint64_t> offset = headers->resourceAddress;
  if (layout == PeLayout::File) {
    offset = FileOffsetOf(image, *headers, headers->resourceAddress, kResourceDirectorySize);
  }
  // Both layouts end here. The relative address used as an offset, or the section's file offset,
  // must still leave 16 bytes inside image.
  if (!offset || !FitsIn(image.size(), *offset, kResourceDirectorySize)) return std::nullopt;
  return static_cast<std::size_t>(*offset);
}

std::optional<std::size_t> FindResourceTimeStamp(std::span<const std::uint8_t> image,
                                                 PeLayout layout) {
  const auto directory = FindResourceDirectory(image, layout);
  if (!directory) return std::nullopt;
  // The time stamp follows the 4-byte Characteristics field. All 16 bytes of the directory lie
  // inside the image, so this field does too.
  return *directory + 4;
}

std::optional<std::uint32_t> ReadResourceTimeStamp(std::span<const std::uint8_t> image,
                                                   PeLayout layout) {
  const auto field = FindResourceTimeStamp(image, layout);
  if (!field) return std::nullopt;
  return ReadU32(image, *field);
}

std::optional<unsigned> ImageBits(std::span<const std::uint8_t> image) {
  // These are the same signature checks as in ReadHeaders, but no optional header is needed, so
  // this works on images that ReadHeaders rejects.
  if (image.size() < kDosHeaderSize || image[0] != 'M' || image[1] != 'Z') return std::nullopt;
  const auto peHeader = ReadU32(image, kNewHeaderOffsetField);
  if (!peHeader || ReadU32(image, *peHeader) != 0x00004550u) return std::nullopt;  // "PE\0\0"
  const auto machine = ReadU16(image, std::uint64_t{*peHeader} + 4);
  if (!machine) return std::nullopt;
  switch (*machine) {
    case 0x014C:  // i386
      return 32u;
    case 0x8664:  // x64
    case 0xAA64:  // ARM64
      return 64u;
    default:
      return 0u;
  }
}

TDateTime GetBuildDate(std::span<const std::uint8_t> module, PeLayout layout) {
  const auto stamp = ReadResourceTimeStamp(module, layout);
  if (!stamp) return kNoBuildDate;
  // A stamp that does not decode gives the same fallback date as a missing one.
  return DecodeDosDateTime(*stamp).value_or(kNoBuildDate);
}

std::string GetBuildDateString(std::span<const std::uint8_t> module, PeLayout layout) {
  return FormatDate(GetBuildDate(module, layout));
}

}  // namespace tolva::support
