// The system clock's millisecond tick.

#include "platform/posix/posix_clock.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tolva::platform {
namespace {

using std::chrono::milliseconds;

// 2^32 milliseconds, where a 32-bit tick wraps back to zero.
constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;

// Unsigned 32-bit subtraction of two ticks gives the elapsed time across any number of wraps while
// it stays under 2^32 ms: from kWrap - 10 to kWrap + 5 the ticks are 4294967286 and 5, and 5 -
// 4294967286 modulo 2^32 is 15.
TEST(PosixClock, ElapsedTimeIsRightAcrossTheWrapAround) {
  struct Case {
    std::uint64_t from, to;  // milliseconds of the monotonic clock
  };
  const Case cases[] = {
      {0, 10}, {kWrap - 10, kWrap + 5}, {kWrap - 1, kWrap}, {3 * kWrap - 7, 3 * kWrap + 10000}};
  for (const Case& c : cases) {
    const std::uint32_t start = MillisecondTick(milliseconds(c.from));
    const std::uint32_t end = MillisecondTick(milliseconds(c.to));
    EXPECT_EQ(static_cast<std::uint32_t>(end - start), c.to - c.from) << c.from;
  }
  EXPECT_EQ(MillisecondTick(milliseconds(kWrap + 5)), 5u);
  // Durations are cut down to whole milliseconds, so 1999 microseconds gives 1.
  EXPECT_EQ(MillisecondTick(std::chrono::microseconds(1999)), 1u);  // whole milliseconds
}

TEST(PosixClock, TheTickFollowsTheMonotonicClock) {
  Clock& clock = SystemClock();
  const auto before = std::chrono::steady_clock::now().time_since_epoch();
  const std::uint32_t tick = clock.TickCount();
  const auto after = std::chrono::steady_clock::now().time_since_epoch();
  // Unsigned differences keep this bound valid even if the tick wraps between the two reads of the
  // clock.
  const std::uint32_t sinceBefore = tick - MillisecondTick(before);
  EXPECT_LE(sinceBefore, MillisecondTick(after) - MillisecondTick(before));
}

TEST(PosixClock, ASleepMovesTheTickOnByAtLeastItsLength) {
  Clock& clock = SystemClock();
  const std::uint32_t start = clock.TickCount();
  clock.Sleep(3);
  EXPECT_GE(static_cast<std::uint32_t>(clock.TickCount() - start), 3u);
}

}  // namespace
}  // namespace tolva::platform
