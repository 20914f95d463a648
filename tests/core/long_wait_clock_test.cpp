// The clock that notices a long wait: when it calls, and that it calls once.

#include "platform/long_wait_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/manual_clock.h"

namespace {

using tolva::platform::LongWaitClock;
using tolva::testing::ManualClock;

// Records the inner clock's time of every call back.
struct Watched {
  ManualClock inner{1000};
  LongWaitClock clock{inner, 100};
  std::vector<std::uint32_t> calls;
  void Watch() {
    clock.Watch([this] { calls.push_back(inner.Now()); });
  }
};

TEST(LongWaitClock, ALongPauseCallsOnceAtTheSetTime) {
  Watched w;
  w.Watch();  // reads the clock: 1001
  w.clock.Sleep(10000);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_GE(w.calls[0], 1101u);
  EXPECT_LT(w.calls[0], 1110u);  // in the pause, not at its end
  EXPECT_EQ(w.inner.Slept(), 10000u);
  w.clock.Sleep(500);
  EXPECT_EQ(w.calls.size(), 1u);
}

TEST(LongWaitClock, APollingLoopCallsOnceWhenItReachesTheSetTime) {
  Watched w;
  w.Watch();
  std::uint32_t readings = 0;
  while (w.calls.empty() && readings < 1000) {
    w.clock.TickCount();
    ++readings;
  }
  EXPECT_EQ(readings, 100u);
  for (int i = 0; i < 300; ++i) w.clock.TickCount();
  EXPECT_EQ(w.calls.size(), 1u);
}

TEST(LongWaitClock, ShortWaitsAndUnwatchedWaitsCallNothing) {
  Watched w;
  w.Watch();
  for (int i = 0; i < 5; ++i) w.clock.Sleep(10);
  EXPECT_TRUE(w.calls.empty());
  w.clock.Unwatch();
  w.clock.Sleep(5000);
  EXPECT_TRUE(w.calls.empty());
  EXPECT_FALSE(w.clock.Watching());
  w.Watch();  // a new watch counts from its own start
  w.clock.Sleep(50);
  EXPECT_TRUE(w.calls.empty());
  w.clock.Sleep(60);
  EXPECT_EQ(w.calls.size(), 1u);
}

TEST(LongWaitClock, AWatchAcrossTheTickWrapStillCalls) {
  ManualClock inner(0xFFFFFFF0u);
  LongWaitClock clock(inner, 100);
  int calls = 0;
  clock.Watch([&] { ++calls; });
  for (int i = 0; i < 200; ++i) clock.TickCount();
  EXPECT_EQ(calls, 1);
}

}  // namespace
