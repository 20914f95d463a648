// The owner of the board's powered state, against the virtual board through
// the real link: what it counts as on, and its one way out.

#include "protocol/board_power.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/board_power_on.h"
#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

using protocol::BoardPower;
using protocol::CommandSet;

struct PowerBench : VirtualLinkBench {
  PowerBench() { Open(); }
  link::LinkFacade facade{link, discovery};
  BoardPowerOn on{facade};
  BoardPower& power = on.power;
  CommandSet& commands = on.commands;
};

// On until an idle command has left with nothing set after it.
TEST(BoardPower, KnowsWhenSomethingMayBeOn) {
  struct Case {
    const char* name;
    std::function<void(CommandSet&)> send;
    bool powered;
  };
  const Case cases[] = {
      {"nothing sent", [](CommandSet&) {}, false},
      {"a supply", [](CommandSet& c) { c.SetVpp(13.0); }, true},
      {"a switch, queued only", [](CommandSet& c) { c.SetPinMode(11, protocol::kModeXVppOn); },
       true},
      {"the idle command queued, not sent",
       [](CommandSet& c) {
         c.SetVcc(5.0);
         c.ResetPins();
       },
       true},
      {"the idle command sent",
       [](CommandSet& c) {
         c.SetVcc(5.0);
         c.ResetPins();
         c.Flush();
       },
       false},
      {"a test started: idle, then its supply",
       [](CommandSet& c) {
         c.ResetPins();
         c.SetVcc(5.0);
       },
       true},
      {"the idle command sent by a read",
       [](CommandSet& c) {
         c.SetPinMode(12, protocol::kModeHigh);
         c.ResetPins();
         c.ReadPinLevel(protocol::kX1Pin);
       },
       false},
  };
  for (const Case& c : cases) {
    PowerBench bench;
    c.send(bench.commands);
    EXPECT_EQ(bench.power.Powered(), c.powered) << c.name;
  }
}

TEST(BoardPower, EndsWithTheIdleCommandOnlyWhenSomethingMayBeOn) {
  PowerBench powered;
  powered.commands.SetVpp(13.0);
  powered.board.ClearLog();
  EXPECT_EQ(powered.power.End(), BoardPower::Ending::kDisconnected);
  EXPECT_EQ(powered.Log(), std::vector<sim::LoggedTransfer>{ToBoard({0x04})});
  EXPECT_EQ(powered.board.VppCode(), 0);
  EXPECT_EQ(powered.link.Kind(), link::lkNone);
  EXPECT_EQ(powered.power.End(), BoardPower::Ending::kNotConnected) << "ended once";

  PowerBench idle;
  EXPECT_EQ(idle.power.End(), BoardPower::Ending::kDisconnected);
  EXPECT_TRUE(idle.Log().empty()) << "a disconnect sends nothing of its own";
  EXPECT_TRUE(idle.on.messages.shown.empty());
}

// A board that stopped answering still gets one idle command, with the
// fault cleared for it, and the loss is reported once.
TEST(BoardPower, AFaultedLinkGetsOneLastIdleCommand) {
  PowerBench bench;
  bench.commands.SetVcc(5.0);
  bench.board.StopAnswering();
  bench.commands.ReadPinLevel(protocol::kX1Pin);
  ASSERT_TRUE(bench.commands.LinkFault());
  bench.commands.ResetPins();  // a stop whose idle command the fault holds back
  bench.commands.Flush();
  bench.board.ClearLog();
  EXPECT_EQ(bench.power.End(), BoardPower::Ending::kLinkLost);
  EXPECT_EQ(bench.Log(), std::vector<sim::LoggedTransfer>{ToBoard({0x04})});
  EXPECT_EQ(bench.board.VccCode(), 0);
  EXPECT_EQ(bench.on.messages.shown, std::vector<std::string>{"Связь с программатором потеряна."});
}

// An exception unwinding past the owner still leaves the board idle.
TEST(BoardPower, ItsEndComesWithItsScope) {
  VirtualLinkBench bench;
  bench.Open();
  link::LinkFacade facade(bench.link, bench.discovery);
  try {
    BoardPowerOn on(facade);
    on.commands.SetPinMode(14, protocol::kModeXVccOn);
    on.commands.SetVcc(5.0);
    throw std::runtime_error("a failure in the middle of a run");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(bench.Log().back(), ToBoard({0x04}));
  EXPECT_EQ(bench.board.VccCode(), 0);
  EXPECT_EQ(bench.link.Kind(), link::lkNone);
}

}  // namespace
}  // namespace tolva::testing
