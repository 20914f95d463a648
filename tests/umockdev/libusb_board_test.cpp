// The Microchip-vendor board through the real libusb: the device found
// among the bus's devices, interface 0 claimed from its kernel driver, the
// product string read, the handshake and the tests on pipes 0x01 and 0x81,
// with the bytes the board received.

#include <gtest/gtest.h>

#include "emulated_board.h"
#include "host/link_stack.h"
#include "protocol/command_set.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "protocol/test_bench.h"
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

// The view of a running test, kept quiet: only what the tests read.
class QuietView final : public protocol::TestBenchView {
 public:
  bool TestRunning() const override { return true; }
  void SetWindowEnabled(bool) override {}
  void SetPulseTimer(bool) override {}
  void SetPollTimer(bool) override {}
  void SetPinButtonsEnabled(bool) override {}
  void ShowVccFeedback(const std::string&) override {}
  void ShowVppFeedback(const std::string&) override {}
  void ShowXVccFeedback(const std::string&) override {}
  void ShowX1Level(const std::string& text) override { x1.push_back(text); }
  char DecimalSeparator() const override { return '.'; }
  std::vector<std::string> x1;
};

// A supply, a switch, a second of pulses (100 ticks of 10 ms) and X1 polls,
// each from its start to its stop.
TEST_F(LibusbBoard, RunsATestOfEachKind) {
  ASSERT_EQ(Identify(), protocol::kIdentified);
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
  for (const Case& c : cases) {
    board.ClearLog();
    protocol::CommandSet commands(bench.facade);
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
      EXPECT_EQ(view.x1, (std::vector<std::string>{protocol::kX1High, protocol::kX1Low}));
    }
  }
}

// The program's own assembly of its link, with the system's clock: a scan
// lists the board and the board is identified through it.
TEST(LibusbLinkStack, ScansAndIdentifiesTheBoard) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  EmulatedBoard board(MicrochipBoardFacts());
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

}  // namespace
}  // namespace tolva::testing
