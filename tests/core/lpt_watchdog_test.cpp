// The 10-second bound on each wait of the parallel-port handshake.

#include "link/lpt_watchdog.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tolva::link {
namespace {

// A clock that reads whatever the test set.
class SetClock final : public platform::Clock {
 public:
  // Reads return exactly now. Sleep advances now, so a sleeping watchdog would see its own time
  // pass.
  std::uint32_t TickCount() override { return now; }
  void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
  std::uint32_t now = 0;
};

// A plain flag, so each test can set or read the fault directly.
class Fault final : public LinkFaultControl {
 public:
  void SetLinkFault() override { set = true; }
  void ClearLinkFault() override { set = false; }
  bool LinkFault() const override { return set; }
  bool set = false;
};

// A wait of 10000 units exactly is still allowed, and 10001 times out. Elapsed time comes from
// unsigned subtraction, so marks near the top of the range give the same result across the wrap.
TEST(LptWatchdog, TimesOutOnlyPastTenSeconds) {
  struct Case {
    std::uint32_t mark;
    std::uint32_t elapsed;
    bool timedOut;
  };
  const Case cases[] = {
      {5000, 0, false},           {5000, 10000, false},
      {5000, 10001, true},        {0, 10000, false},            // started at tick 0
      {0, 10001, true},           {0xFFFFF000u, 10000, false},  // the tick count wraps in between
      {0xFFFFF000u, 10001, true}, {0xFFFFFFFFu, 10001, true},
  };
  for (const Case& c : cases) {
    SetClock clock;
    Fault fault;
    LptWatchdog watchdog(clock);
    clock.now = c.mark;
    watchdog.Start(fault);
    // The uint32 sum wraps for the high marks. For example, 0xFFFFF000 + 10001 gives 5905, which
    // still lies 10001 after the mark.
    clock.now = c.mark + c.elapsed;
    EXPECT_EQ(watchdog.TimedOut(fault), c.timedOut) << c.mark << " + " << c.elapsed;
    // The time-out's own call sets the fault. Without a time-out the fault stays clear.
    EXPECT_EQ(fault.set, c.timedOut) << "a time-out sets the fault, and only a time-out";
  }
}

// Without a Start, a check at 20000 neither times out nor sets the fault.
TEST(LptWatchdog, NeverStartedNeverTimesOut) {
  SetClock clock;
  Fault fault;
  LptWatchdog watchdog(clock);
  clock.now = 20000;
  EXPECT_FALSE(watchdog.TimedOut(fault));
}

// A Start made while the fault is set keeps the old mark. Every check returns true while the fault
// stays set. Once it is cleared, time is counted from the first mark: 10101 - 100 = 10001, just
// past the bound.
TEST(LptWatchdog, WithTheFaultSetEveryCheckEndsAndTheMarkStays) {
  SetClock clock;
  Fault fault;
  LptWatchdog watchdog(clock);
  clock.now = 100;
  watchdog.Start(fault);
  fault.set = true;
  clock.now = 9000;
  watchdog.Start(fault);  // leaves the mark at 100
  EXPECT_TRUE(watchdog.TimedOut(fault)) << "ends at the first check";
  fault.set = false;
  clock.now = 10101;
  EXPECT_TRUE(watchdog.TimedOut(fault)) << "counted from the first mark";
}

}  // namespace
}  // namespace tolva::link
