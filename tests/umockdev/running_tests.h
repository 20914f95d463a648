#pragma once

// The tests of the test bench as a user runs them on an identified board,
// for every chip alike: a supply, a switch, a second of pulses (100 ticks of
// 10 ms) and X1 polls, each from its start to its stop, with the bytes the
// board received.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulated_board.h"
#include "protocol/command_set.h"
#include "protocol/quiet_bench_view.h"
#include "protocol/test_bench.h"
#include "support/board_power_on.h"
#include "system_link_bench.h"

namespace tolva::testing {

// The view of a running test, kept quiet: only the X1 levels are kept.
struct QuietView : protocol::QuietBenchView {
  QuietView() { running = true; }
};

inline void RunATestOfEachKind(SystemLinkBench& bench, EmulatedBoard& board) {
  using Bytes = std::vector<std::uint8_t>;
  Bytes pulses{0x04, 0x14, 0x70, 0x91, 0x43, 12, 2};
  for (int tick = 0; tick < 100; ++tick)
    pulses.insert(pulses.end(), {0x43, 12, static_cast<std::uint8_t>(tick % 2 ? 2 : 3)});
  pulses.push_back(0x04);
  struct Case {
    protocol::TestPage page;
    void (*work)(protocol::TestBench&, EmulatedBoard&);
    Bytes received;
  };
  const Case cases[] = {
      {protocol::TestPage::kVcc,
       [](protocol::TestBench& b, EmulatedBoard& emulated) {
         b.VccEditChange(4.75);
         EXPECT_EQ(emulated.WithBoard([](sim::VirtualBoard& v) { return v.VccCode(); }), 0x6AF0);
       },
       {0x04, 0x14, 0x70, 0x91, 0x14, 0x6A, 0xF0, 0x04}},
      {protocol::TestPage::kXVpp,
       [](protocol::TestBench& b, EmulatedBoard&) { b.XVppButtonClick(true); },
       {0x04, 0x16, 0x32, 0x26, 0x43, 11, 5, 0x04}},
      {protocol::TestPage::kPins,
       [](protocol::TestBench& b, EmulatedBoard&) {
         b.PinNameComboBoxChange(0);  // TXD, pin 12, driven low at once
         b.PinStateButtonClick(2);
         for (int tick = 0; tick < 100; ++tick) b.Timer1Timer();
       },
       pulses},
      {protocol::TestPage::kX1,
       [](protocol::TestBench& b, EmulatedBoard& emulated) {
         b.Timer2Timer();
         emulated.WithBoard([](sim::VirtualBoard& v) { v.SetX1High(false); });
         b.Timer2Timer();
       },
       {0x04, 0x14, 0x70, 0x91, 0x49, 39, 0x49, 39, 0x04}},
  };
  BoardPowerOn on(bench.facade);
  protocol::CommandSet& commands = on.commands;
  for (const Case& c : cases) {
    board.ClearLog();
    QuietView view;
    protocol::TestBench testBench(commands, view);
    testBench.ActionRunExecute(static_cast<int>(c.page), {});
    c.work(testBench, board);
    testBench.ActionStopExecute();
    const int page = static_cast<int>(c.page);
    EXPECT_EQ(board.Received(), c.received) << page;
    EXPECT_FALSE(bench.link.LinkFault()) << page;
    EXPECT_EQ(board.WithBoard([](sim::VirtualBoard& v) { return v.VccCode(); }), 0) << page;
    if (c.page == protocol::TestPage::kX1) {
      EXPECT_EQ(view.x1Levels, (std::vector<std::string>{protocol::kX1High, protocol::kX1Low}));
    }
  }
}

}  // namespace tolva::testing
