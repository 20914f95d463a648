// The FTDI-vendor board through libftdi, when no D2XX library is installed:
// found by its description, its vendor requests acknowledged, every bulk-in
// packet carrying the chip's two modem-status bytes before the data.

#include <gtest/gtest.h>

#include "emulated_board.h"
#include "file_access.h"
#include "protocol/command_set.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "protocol/messages.h"
#include "protocol/test_bench.h"
#include "running_tests.h"
#include "support/board_power_on.h"
#include "support/recording_messages.h"
#include "system_link_bench.h"
#include "usb_testbed.h"

namespace tolva::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kVendorOut = 0x40;

std::vector<SetupPacket> VendorRequests(UsbdevfsDevice& device) {
  std::vector<SetupPacket> vendor;
  for (const SetupPacket& setup : device.ControlRequests()) {
    if ((setup.requestType & 0x60) == kVendorOut) vendor.push_back(setup);
  }
  return vendor;
}

class LibftdiBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
    bed.Plug(board.Device());
    bench.discovery.GetPortList(true);
  }
  void TearDown() override {
    bench.link.ClosePort();
    EXPECT_FALSE(bed.NodeOpen(board.Device())) << "the node is left open";
  }

  EmulatedBoard board{FtdiBoardFacts()};
  UsbTestbed bed;
  RecordingMessages messages;
  SystemLinkBench bench;
};

TEST_F(LibftdiBoard, IdentifiesTheBoard) {
  protocol::Identification identification(bench.facade, messages);
  ASSERT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(bench.link.Kind(), link::lkD2xx);
  EXPECT_FALSE(bench.link.LinkFault());
  EXPECT_EQ(identification.ProgrammerInfo.Frec, 48);
  EXPECT_EQ(board.Received(), (Bytes{0x00, 0x01, 0x07, 0x05}));
  EXPECT_TRUE(board.Device().Claimed());
  EXPECT_FALSE(board.Device().KernelDriverBound()) << "ftdi_sio is detached";
  // The open's requests, in order: libftdi's reset and baud rate, then the
  // latency of 1 ms and the reset of the configuration.
  const std::vector<SetupPacket> opening{{kVendorOut, 0, 0, 1, 0},
                                         {kVendorOut, 3, 0x4138, 0, 0},
                                         {kVendorOut, 9, 1, 1, 0},
                                         {kVendorOut, 0, 0, 1, 0}};
  EXPECT_EQ(VendorRequests(board.Device()), opening);

  bench.link.ClosePort();
  EXPECT_FALSE(board.Device().Claimed());
  EXPECT_TRUE(board.Device().KernelDriverBound()) << "ftdi_sio is given its interface back";
  EXPECT_FALSE(bed.NodeOpen(board.Device()));
}

// The chip is chosen by its description: either of the two the boards
// carry, and no other.
TEST(LibftdiDescriptions, OnlyTheBoardsDescriptionsOpen) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  struct Case {
    const char* description;
    int result;
  };
  const Case cases[] = {{"KordUSB for Norvalis", protocol::kIdentified},
                        {"USB Interface for Zelmo Programmer", protocol::kIdentified},
                        {"FT232R USB UART", 0},
                        {"KordUSB for Norvalis v2", 0}};
  for (const Case& c : cases) {
    EmulatedDeviceFacts facts = FtdiBoardFacts();
    facts.product = c.description;
    EmulatedBoard board(facts);
    UsbTestbed bed;
    bed.Plug(board.Device());
    SystemLinkBench bench;
    bench.discovery.GetPortList(true);
    RecordingMessages messages;
    protocol::Identification identification(bench.facade, messages);
    EXPECT_EQ(identification.IdentifyProgrammer("USB"), c.result) << c.description;
    bench.link.ClosePort();
    EXPECT_FALSE(bed.NodeOpen(board.Device())) << c.description;
    EXPECT_TRUE(board.Device().KernelDriverBound()) << c.description;
  }
}

// An FTDI board that cannot be opened: the attempt ends with nothing open
// or claimed, and the chip's serial driver keeps (or gets back) its interface.
TEST(LibftdiOpenFaults, LeaveNothingOpen) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "the node refuses to open" : "another program holds the interface");
    EmulatedBoard board(FtdiBoardFacts());
    UsbTestbed bed;
    bed.Plug(board.Device());
    if (refused) {
      bed.SetNodeMode(board.Device(), 0);
    } else {
      board.Device().RefuseClaims();
    }
    SystemLinkBench bench;
    RecordingMessages messages;
    bench.discovery.GetPortList(true);
    protocol::Identification identification(bench.facade, messages);
    protocol::Connection connection(bench.facade, identification, messages);
    int result = -1;
    {
      WithoutFileAccessOverride user;
      result = connection.ConnectTo("USB");
    }
    EXPECT_EQ(result, 0);
    // One message, whose first line says the link could not be made (a line
    // naming the cause may follow it).
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind(protocol::kNoLinkMessage, 0), 0u) << messages.shown[0];
    // The cause line: the node's permission, or the interface that another program holds.
    const std::string cause = refused ? protocol::kNoPermissionLine : protocol::kBusyLine;
    EXPECT_NE(messages.shown[0].find(cause), std::string::npos) << messages.shown[0];
    EXPECT_EQ(bench.link.Kind(), link::lkNone);
    EXPECT_FALSE(bed.NodeOpen(board.Device()));
    EXPECT_FALSE(board.Device().Claimed());
    // ftdi_sio keeps the interface, unless another program holds it.
    EXPECT_EQ(board.Device().KernelDriverBound(), refused);
    EXPECT_EQ(board.Received(), Bytes{});
  }
}

// A supply, a switch, a second of pulses and X1 polls, every answer byte
// coming out from between the chip's status bytes.
TEST_F(LibftdiBoard, RunsATestOfEachKind) {
  protocol::Identification identification(bench.facade, messages);
  ASSERT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
  RunATestOfEachKind(bench, board);
}

// The board falls silent during a running X1 test: the chip keeps sending
// its status bytes and nothing else, the poll's read ends at its time-out,
// and the link reports the fault.
TEST_F(LibftdiBoard, ABoardThatFallsSilentSetsLinkFaultAtTheTimeOut) {
  protocol::Identification identification(bench.facade, messages);
  ASSERT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
  BoardPowerOn on(bench.facade);
  protocol::CommandSet& commands = on.commands;
  QuietView view;
  protocol::TestBench testBench(commands, view);
  testBench.ActionRunExecute(static_cast<int>(protocol::TestPage::kX1), {});
  board.WithBoard([](sim::VirtualBoard& v) { v.StopAnswering(); });
  board.ClearLog();
  const std::uint32_t before = bench.clock.Now();
  testBench.Timer2Timer();
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_GE(bench.clock.Now() - before, link::kReadTimeoutMs);
  EXPECT_EQ(board.Received(), (Bytes{0x49, 39}));
  testBench.ActionStopExecute();
  bench.link.ClosePort();
  EXPECT_FALSE(bed.NodeOpen(board.Device()));
}

// The board is unplugged between two polls of a running X1 test: the link
// reports the fault, lets go of the chip without hanging, and a rescan no
// longer lists the board.
TEST_F(LibftdiBoard, ABoardUnpluggedDuringATestSetsLinkFault) {
  protocol::Identification identification(bench.facade, messages);
  ASSERT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
  BoardPowerOn on(bench.facade);
  protocol::CommandSet& commands = on.commands;
  QuietView view;
  protocol::TestBench testBench(commands, view);
  testBench.ActionRunExecute(static_cast<int>(protocol::TestPage::kX1), {});
  testBench.Timer2Timer();
  ASSERT_FALSE(bench.link.LinkFault());
  board.ClearLog();
  bed.Unplug(board.Device());
  testBench.Timer2Timer();
  EXPECT_TRUE(bench.link.LinkFault());
  testBench.ActionStopExecute();
  bench.link.ClosePort();
  EXPECT_EQ(bench.link.Kind(), link::lkNone);
  EXPECT_FALSE(bed.NodeOpen(board.Device()));
  EXPECT_EQ(board.Received(), Bytes{});
  EXPECT_EQ(bench.discovery.GetPortList(true)->Count(), 0u);
}

}  // namespace
}  // namespace tolva::testing
