// The resource directory's stamp and the width of the code in Portable
// Executable images, mapped and as files: found in sound images, refused in
// images whose headers lie, and never read from outside the bytes given.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pe_fixture.h"
#include "support/pe_image.h"

namespace {

using tolva::support::GetBuildDate;
using tolva::support::GetBuildDateString;
using tolva::support::PeLayout;
using tolva::support::ReadResourceTimeStamp;
using tolva::testing::MakePe;
using tolva::testing::PeShape;
using tolva::testing::Put16;
using tolva::testing::Put32;
using Image = std::vector<std::uint8_t>;

// Every image test runs in both layouts.
constexpr PeLayout kLayouts[] = {PeLayout::Loaded, PeLayout::File};

// Reads from a copy of exactly the image's bytes, so that the address
// sanitizer catches any read past the end.
std::optional<std::uint32_t> StampOf(const Image& image, PeLayout layout) {
  // A heap copy of exactly size bytes, so the sanitizer catches any read past the end.
  const auto copy = std::make_unique<std::uint8_t[]>(image.size());
  std::copy(image.begin(), image.end(), copy.get());
  return ReadResourceTimeStamp(std::span(copy.get(), image.size()), layout);
}

TEST(PeImage, SoundImagesGiveTheirStamp) {
  for (const PeLayout layout : kLayouts) {
    // Both PE32 and PE32+ headers.
    for (const std::uint16_t magic : {std::uint16_t{0x10B}, std::uint16_t{0x20B}}) {
      PeShape shape;
      shape.layout = layout;
      shape.magic = magic;
      EXPECT_EQ(StampOf(MakePe(shape), layout), 0x4C8592D5u)
          << "magic " << magic << " layout " << static_cast<int>(layout);
    }
  }
}

TEST(PeImage, TheLayoutDecidesHowAddressesAreRead) {
  PeShape file;
  file.layout = PeLayout::File;
  EXPECT_EQ(StampOf(MakePe(file), PeLayout::Loaded), std::nullopt)
      << "the file is smaller than the address of its resource directory";
  PeShape loaded;
  // Moving the raw offset to 0x2000 makes the file offset equal the virtual address, so the stamp
  // MakePe wrote there is found when the image is read as a file.
  loaded.sectionRawOffset = 0x2000;
  loaded.stamp = 0x12345678;
  EXPECT_EQ(StampOf(MakePe(loaded), PeLayout::File), 0x12345678u);
}

struct Spoiled {
  const char* what;
  std::function<void(PeShape&)> shape;
  std::function<void(Image&, const PeShape&)> bytes;
};

TEST(PeImage, ImagesThatLieGiveNoStamp) {
  const auto keep = [](PeShape&) {};
  const auto none = [](Image&, const PeShape&) {};
  const Spoiled cases[] = {
      {"no MZ", keep, [](Image& i, const PeShape&) { i[1] = 'X'; }},
      {"no PE signature", keep, [](Image& i, const PeShape& s) { i[s.newHeader + 2] = 1; }},
      {"e_lfanew past the end", keep, [](Image& i, const PeShape&) { Put32(i, 0x3C, 0x7FFFFFF0); }},
      {"e_lfanew wrapping round", keep,
       [](Image& i, const PeShape&) { Put32(i, 0x3C, 0xFFFFFFFE); }},
      {"e_lfanew at the image's end", keep,
       [](Image& i, const PeShape&) { Put32(i, 0x3C, static_cast<std::uint32_t>(i.size() - 2)); }},
      {"unknown optional header", [](PeShape& s) { s.magic = 0x107; }, none},
      {"two data directories", [](PeShape& s) { s.directoryCount = 2; }, none},
      {"optional header too short for the entry", keep,
       [](Image& i, const PeShape& s) { Put16(i, s.newHeader + 20, 96 + 16); }},
      {"no resource directory", [](PeShape& s) { s.resourceAddress = 0; }, none},
      {"resource directory too small", [](PeShape& s) { s.resourceSize = 15; }, none},
      {"resource directory past the image's size", [](PeShape& s) { s.resourceAddress = 0x2FF8; },
       none},
      {"resource directory address wrapping round",
       [](PeShape& s) { s.resourceAddress = 0xFFFFFFF8; }, none},
      {"image larger than the bytes given", keep,
       [](Image& i, const PeShape& s) { i.resize(s.layout == PeLayout::Loaded ? 0x2008 : 0x408); }},
  };
  for (const PeLayout layout : kLayouts) {
    for (const auto& c : cases) {
      PeShape shape;
      shape.layout = layout;
      c.shape(shape);
      Image image = MakePe(shape);
      c.bytes(image, shape);
      EXPECT_EQ(StampOf(image, layout), std::nullopt)
          << c.what << ", layout " << static_cast<int>(layout);
    }
  }
}

TEST(PeImage, FilesWhoseSectionsLieGiveNoStamp) {
  const std::function<void(PeShape&)> cases[] = {
      [](PeShape& s) { s.sectionRawOffset = 0x5F8; },       // raw data past the file's end
      [](PeShape& s) { s.sectionRawOffset = 0xFFFFFFF8; },  // raw offset wrapping round
      [](PeShape& s) { s.sectionRawSize = 8; },             // directory longer than the raw data
      [](PeShape& s) { s.resourceAddress = 0x1000; },       // address in no section
  };
  for (const auto& spoil : cases) {
    PeShape shape;
    shape.layout = PeLayout::File;
    spoil(shape);
    EXPECT_EQ(StampOf(MakePe(shape), PeLayout::File), std::nullopt);
  }
}

TEST(PeImage, EveryTruncatedImageGivesNoStamp) {
  for (const PeLayout layout : kLayouts) {
    PeShape shape;
    shape.layout = layout;
    const Image whole = MakePe(shape);
    // 16 bytes past the directory's start. Every shorter prefix, down to 0 bytes, must be refused.
    const std::size_t directoryEnd = layout == PeLayout::Loaded ? 0x2010 : 0x410;
    for (std::size_t size = 0; size < directoryEnd; ++size) {
      const Image cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      ASSERT_EQ(StampOf(cut, layout), std::nullopt) << size << " bytes";
    }
  }
}

TEST(PeImage, BuildDateFallsBackTo2000WhenTheStampIsNoDate) {
  // The fixture's default stamp gives a real date, in both its text and its field form.
  PeShape shape;
  EXPECT_EQ(GetBuildDateString(MakePe(shape)), "05.04.2018");
  EXPECT_EQ(GetBuildDate(MakePe(shape)), (tolva::support::TDateTime{2018, 4, 5, 18, 22, 42}));
  // A zero stamp, an unknown magic and an empty image all give the fallback date.
  shape.stamp = 0;
  EXPECT_EQ(GetBuildDateString(MakePe(shape)), "01.01.2000");
  shape.stamp = 0x4C8592D5;
  shape.magic = 0x20C;
  EXPECT_EQ(GetBuildDateString(MakePe(shape)), "01.01.2000");
  EXPECT_EQ(GetBuildDateString({}), "01.01.2000");
}

}  // namespace

TEST(PeImage, TheMachineFieldGivesTheWidthOfTheCode) {
  const struct {
    std::uint16_t machine;
    std::uint16_t magic;
    // nullopt when the header cannot be read. 0 when it is read but the machine is neither width.
    std::optional<unsigned> bits;
  } cases[] = {
      {0x14C, 0x10B, 32u},   // i386
      {0x8664, 0x20B, 64u},  // x64
      {0xAA64, 0x20B, 64u},  // ARM64
      {0x1C4, 0x10B, 0u},    // ARM (32-bit Thumb-2): neither width the program loads
  };
  for (const auto& c : cases) {
    PeShape shape;
    shape.machine = c.machine;
    shape.magic = c.magic;
    EXPECT_EQ(tolva::support::ImageBits(MakePe(shape)), c.bits) << std::hex << c.machine;
  }
  // Only as far as the machine field is needed: a header cut right after it still tells.
  const Image whole = MakePe(PeShape{});
  // 0x86 is the new header at 0x80 plus 6, the end of the machine field. Every shorter prefix
  // gives nothing, and the full 0x86 bytes give 32.
  for (std::size_t size = 0; size < 0x86; ++size) {
    const Image cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_EQ(tolva::support::ImageBits(cut), std::nullopt) << size << " bytes";
  }
  EXPECT_EQ(tolva::support::ImageBits(Image(whole.begin(), whole.begin() + 0x86)), 32u);
  Image text = whole;
  // Spoiling the first byte loses the MZ mark, so nothing is read.
  text[0] = '#';
  EXPECT_EQ(tolva::support::ImageBits(text), std::nullopt);
}
