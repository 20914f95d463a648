/*
 * Checks FirstIoRangeBase against requirements encoded by the synthetic device registry. Changing
 * the first descriptor's kind or length rejects it, the upper half of the 64-bit address is
 * ignored, and any value shorter than 60 bytes gives no base.
 */
#include "link/io_resource_requirements.h"

#include <gtest/gtest.h>

#include "platform/synthetic_device_registry.h"

namespace tolva::link {
namespace {

TEST(FirstIoRangeBase, ReadsOnlyTheFirstDescriptor) {
  const auto bytes = platform::EncodeIoRangeRequirements(0x378);
  EXPECT_EQ(FirstIoRangeBase(bytes), 0x378u);

  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  for (const Case& c :
       {Case{"memory range", 41, 3}, Case{"length 16", 48, 16}, Case{"length above 255", 49, 1}}) {
    auto changed = bytes;
    changed[c.offset] = c.value;
    EXPECT_EQ(FirstIoRangeBase(changed), std::nullopt) << c.what;
  }
  auto upperHalf = bytes;
  upperHalf[60] = 0xFF;  // the high word of the 64-bit minimum address is not consulted
  EXPECT_EQ(FirstIoRangeBase(upperHalf), 0x378u);
}

TEST(FirstIoRangeBase, ShortValuesGiveNoBase) {
  const auto bytes = platform::EncodeIoRangeRequirements(0x378);
  // 60 bytes, ending just before the ignored high word, is the shortest value that still gives the
  // base.
  for (std::size_t size : {0u, 1u, 42u, 59u}) {
    EXPECT_EQ(FirstIoRangeBase(std::span(bytes.data(), size)), std::nullopt) << size;
  }
  EXPECT_EQ(FirstIoRangeBase(std::span(bytes.data(), 60)), 0x378u);
}

}  // namespace
}  // namespace tolva::link
