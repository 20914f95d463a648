// A Tolva on the parallel port identified and tested exactly as one on USB:
// the handshake and the six tests through the real link over the virtual
// parallel port, with the bytes the board received.

#include <gtest/gtest.h>

#include "link/link_facade.h"
#include "protocol/command_set.h"
#include "protocol/identification.h"
#include "protocol/quiet_bench_view.h"
#include "protocol/test_bench.h"
#include "support/board_power_on.h"
#include "support/lpt_link_bench.h"

namespace tolva::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The handshake through the real link over the virtual parallel port yields 4 for this board,
// shows no message, reads its Frec and firmware version, and leaves the four bytes the board took
// in its received log.
TEST(LptBoard, IdentifiesATolva) {
  LptLinkBench bench;
  link::LinkFacade facade(bench.link, bench.discovery);
  protocol::Identification identification(facade, bench.messages);
  ASSERT_EQ(identification.IdentifyProgrammer("LPT1"), 4);
  EXPECT_TRUE(bench.messages.shown.empty());
  EXPECT_EQ(identification.ProgrammerInfo.Frec, 48);
  EXPECT_EQ(identification.ProgrammerInfo.FirmwareVersion, 0x0102);
  EXPECT_EQ(bench.Received(), (Bytes{0x00, 0x01, 0x07, 0x05}));
  EXPECT_FALSE(bench.link.LinkFault());
}

// A silent board makes the identification return 0, and the link is not left as a parallel-port
// link. No byte reaches the board, because the open never completes.
TEST(LptBoard, ABoardThatNeverAnswersIsNotConnected) {
  sim::BoardProfile silent;
  silent.silent = true;
  LptLinkBench bench(silent);
  link::LinkFacade facade(bench.link, bench.discovery);
  protocol::Identification identification(facade, bench.messages);
  EXPECT_EQ(identification.IdentifyProgrammer("LPT1"), 0);
  EXPECT_FALSE(bench.link.IsLptLink());
  EXPECT_TRUE(bench.Received().empty());
}

// Each test page is run from its start to its stop. The check is the exact bytes the board
// received, so each case builds its own bench and Received holds that run's bytes alone.
TEST(LptBoard, RunsEachOfTheSixTests) {
  struct Case {
    protocol::TestPage page;
    // The steps taken between the run and the stop. A do-nothing lambda checks only what the run
    // and the stop send on their own.
    void (*work)(protocol::TestBench&);
    Bytes received;  // from the run to the stop
  };
  const Case cases[] = {
      {protocol::TestPage::kVcc,
       [](protocol::TestBench& b) { b.VccEditChange(4.75); },
       {0x04, 0x14, 0x70, 0x91, 0x14, 0x6A, 0xF0, 0x04}},
      {protocol::TestPage::kVpp, [](protocol::TestBench&) {}, {0x04, 0x16, 0x32, 0x26, 0x04}},
      {protocol::TestPage::kXVcc,
       [](protocol::TestBench& b) { b.XVccButtonClick(true, 5.0); },
       {0x04, 0x14, 0x70, 0x91, 0x43, 14, 4, 0x14, 0x70, 0x91, 0x04}},
      {protocol::TestPage::kXVpp,
       [](protocol::TestBench& b) { b.XVppButtonClick(true); },
       {0x04, 0x16, 0x32, 0x26, 0x43, 11, 5, 0x04}},
      {protocol::TestPage::kPins,
       [](protocol::TestBench& b) {
         b.PinNameComboBoxChange(0);  // TXD, pin 12, driven low at once
         b.PinStateButtonClick(1);
         b.Timer1Timer();
       },
       {0x04, 0x14, 0x70, 0x91, 0x43, 12, 2, 0x43, 12, 3, 0x43, 12, 2, 0x04}},
      {protocol::TestPage::kX1,
       [](protocol::TestBench& b) { b.Timer2Timer(); },
       {0x04, 0x14, 0x70, 0x91, 0x49, 39, 0x04}},
  };
  // A fresh bench, facade and powered board each time, so no case's bytes or board state carry
  // into the next.
  for (const Case& c : cases) {
    LptLinkBench bench;
    ASSERT_TRUE(bench.Open());
    link::LinkFacade facade(bench.link, bench.discovery);
    BoardPowerOn on(facade);
    protocol::CommandSet& commands = on.commands;
    protocol::QuietBenchView view;
    // The view is marked as running before the bench is built, for the case the bench may check.
    view.running = true;
    protocol::TestBench testBench(commands, view);
    // The page enum's value is the page index the run takes.
    testBench.ActionRunExecute(static_cast<int>(c.page), {});
    c.work(testBench);
    testBench.ActionStopExecute();
    EXPECT_EQ(bench.Received(), c.received) << static_cast<int>(c.page);
    EXPECT_FALSE(bench.link.LinkFault()) << static_cast<int>(c.page);
    // Every page, whatever its steps, must leave the board's Vcc code at 0 once stopped.
    EXPECT_EQ(bench.board.VccCode(), 0) << "idle after the stop";
    // Only the X1 page reports a level to the view, and the Timer2Timer step in its case is what
    // reads it.
    if (c.page == protocol::TestPage::kX1) {
      EXPECT_EQ(view.LastX1Level(), protocol::kX1High);
    }
  }
}

}  // namespace
}  // namespace tolva::testing
