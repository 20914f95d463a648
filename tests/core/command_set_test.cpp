// The commands on the wire, against the virtual board through the real link.

#include "protocol/command_set.h"

#include <gtest/gtest.h>

#include "support/board_power_on.h"
#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

// Members are built before the constructor body runs, so the facade and power-on helper exist over
// the link before Open() is called; commands is a reference into the helper.
struct CommandBench : VirtualLinkBench {
  CommandBench() { Open(); }
  link::LinkFacade facade{link, discovery};
  BoardPowerOn on{facade};
  protocol::CommandSet& commands = on.commands;
};

// Each supply change goes out at once as its own transfer; the board keeps the two bytes after the
// command code high byte first, so 0x82, 0x62 read as 0x8262, which is 33378, and the last VCC
// setting replaces the first.
TEST(CommandSet, SuppliesFlushTheirCodeAtOnce) {
  CommandBench bench;
  bench.commands.SetVcc(5.0);
  bench.commands.SetVpp(13.0);
  bench.commands.SetVcc(12.0);
  const std::vector<sim::LoggedTransfer> expected{
      ToBoard({0x14, 0x70, 0x91}), ToBoard({0x16, 0x82, 0x62}), ToBoard({0x14, 0xFF, 0xC0})};
  EXPECT_EQ(bench.Log(), expected);
  EXPECT_EQ(bench.board.VccCode(), 0xFFC0);
  EXPECT_EQ(bench.board.VppCode(), 33378);
}

TEST(CommandSet, PinModesAndTheIdleCommandWaitForAFlush) {
  CommandBench bench;
  bench.commands.ResetPins();
  bench.commands.SetPinMode(14, protocol::kModeXVccOn);
  // Reset and pin modes only queue; the next supply change sends the queue in the same transfer
  // ahead of its own bytes.
  EXPECT_TRUE(bench.Log().empty());
  bench.commands.SetVcc(2.7);
  EXPECT_EQ(bench.Log(),
            std::vector<sim::LoggedTransfer>{ToBoard({0x04, 0x43, 14, 4, 0x14, 0x3C, 0xC9})});
  bench.board.ClearLog();
  bench.commands.SetPinMode(11, protocol::kModeXVppOn);
  bench.timers.TickAll();  // the periodic flush
  EXPECT_EQ(bench.Log(), std::vector<sim::LoggedTransfer>{ToBoard({0x43, 11, 5})});
  bench.board.ClearLog();
  bench.commands.SetPinMode(12, protocol::kModeHigh);
  bench.commands.ReadPinLevel(protocol::kX1Pin);  // a read sends what is queued first
  EXPECT_EQ(bench.Log().front(), ToBoard({0x43, 12, 3, 0x49, 39}));
}

TEST(CommandSet, ReadPinLevelIsTrueForAnyByteButZero) {
  struct Case {
    std::uint8_t reply;
    bool high;
  };
  for (const Case& c : {Case{0x00, false}, Case{0x01, true}, Case{0xFF, true}}) {
    CommandBench bench;
    // The board's reply byte, as a board whose firmware answers with other values.
    const std::uint8_t reply[] = {c.reply};
    // The queued byte answers the read in place of the board's own level.
    bench.board.QueueUnsolicited(reply);
    EXPECT_EQ(bench.commands.ReadPinLevel(protocol::kX1Pin), c.high) << int(c.reply);
    EXPECT_EQ(bench.Log().front(), ToBoard({0x49, 39}));
  }
  CommandBench bench;
  // With no queued reply, the virtual board's X1 level is what comes back.
  bench.board.SetX1High(false);
  EXPECT_FALSE(bench.commands.ReadPinLevel(protocol::kX1Pin));
}

}  // namespace
}  // namespace tolva::testing
