// The Microchip-vendor board through the real libusb: the device found
// among the bus's devices, interface 0 claimed from its kernel driver, the
// product string read, the handshake and the tests on pipes 0x01 and 0x81,
// with the bytes the board received.

#include <gtest/gtest.h>

#include "emulated_board.h"
#include "host/link_stack.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "running_tests.h"
#include "support/recording_messages.h"
#include "system_link_bench.h"
#include "usb_testbed.h"

namespace tolva::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The product string request: string descriptor 2 in English (United States), 64 bytes.
const SetupPacket kProductStringRequest{0x80, 6, 0x0302, 0x0409, 64};

class LibusbBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
    bed.Plug(board.Device());
  }
  void TearDown() override {
    bench.link.ClosePort();
    EXPECT_FALSE(bed.NodeOpen(board.Device())) << "the node is left open";
  }

  int Identify() {
    bench.discovery.GetPortList(true);
    protocol::Identification identification(bench.facade, messages);
    return identification.IdentifyProgrammer("USB");
  }

  EmulatedBoard board{MicrochipBoardFacts()};
  UsbTestbed bed;
  RecordingMessages messages;
  SystemLinkBench bench;
};

TEST_F(LibusbBoard, IdentifiesTheBoard) {
  ASSERT_EQ(Identify(), protocol::kIdentified);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(bench.link.Kind(), link::lkWinUsb);
  EXPECT_FALSE(bench.link.LinkFault());
  EXPECT_EQ(board.Received(), (Bytes{0x00, 0x01, 0x07, 0x05}));
  // The product string was asked for exactly as the transport defines it,
  // and the interface was taken from the kernel driver for the link.
  EXPECT_EQ(board.Device().ControlRequests(), std::vector<SetupPacket>{kProductStringRequest});
  EXPECT_TRUE(board.Device().Claimed());
  EXPECT_FALSE(board.Device().KernelDriverBound());
  EXPECT_TRUE(bed.NodeOpen(board.Device()));

  bench.link.ClosePort();
  EXPECT_FALSE(board.Device().Claimed());
  EXPECT_TRUE(board.Device().KernelDriverBound())
      << "the kernel driver is given its interface back";
  EXPECT_FALSE(bed.NodeOpen(board.Device()));
  EXPECT_EQ(board.Device().UrbsInFlight(), 0u);
}

// A supply, a switch, a second of pulses and X1 polls.
TEST_F(LibusbBoard, RunsATestOfEachKind) {
  ASSERT_EQ(Identify(), protocol::kIdentified);
  RunATestOfEachKind(bench, board);
}

// The program's own assembly of its link, with the system's clock and its
// D2XX library (absent here, so libftdi serves the FTDI chip): a scan lists
// the board and the board is identified through it.
TEST(LinkStackOnTheBus, ScansAndIdentifiesEachBoard) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  for (const EmulatedDeviceFacts& facts : {MicrochipBoardFacts(), FtdiBoardFacts()}) {
    SCOPED_TRACE(facts.product);
    EmulatedBoard board(facts);
    UsbTestbed bed;
    bed.Plug(board.Device());
    ManualTimers timers;
    std::string error;
    auto stack = host::LinkStack::Create(host::ProgramOptions{}, timers, error);
    ASSERT_NE(stack, nullptr) << error;
    const auto list = stack->Discovery().GetPortList(true);
    ASSERT_EQ(list->Count(), 1u);
    EXPECT_EQ(list->Name(0), "USB");
    link::LinkFacade facade(stack->Link(), stack->Discovery());
    RecordingMessages messages;
    protocol::Identification identification(facade, messages);
    EXPECT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
    EXPECT_EQ(identification.ProgrammerInfo.Frec, 48);
    stack->Link().ClosePort();
    EXPECT_EQ(board.Received(), (Bytes{0x00, 0x01, 0x07, 0x05}));
    stack.reset();
    EXPECT_FALSE(bed.NodeOpen(board.Device()));
  }
}

}  // namespace
}  // namespace tolva::testing
