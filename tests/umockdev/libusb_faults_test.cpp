// Faults of a Microchip-vendor board and of its system, met through the real
// libusb: an open that fails leaves nothing open or claimed and the kernel
// driver bound; a transfer that never ends or a board that goes away sets
// LinkFault, and nothing hangs.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

EmulatedDeviceFacts WithProduct(std::string product) {
  EmulatedDeviceFacts facts = MicrochipBoardFacts();
  facts.product = std::move(product);
  return facts;
}

TEST(LibusbOpenFaults, LeaveNothingOpen) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  enum class Fault { kNodeRefused, kClaimedElsewhere, kForeignProduct };
  struct Case {
    const char* what;
    Fault fault;
    EmulatedDeviceFacts facts;
    std::size_t controlRequests;  // the product string is asked for only once the interface is held
    std::string causeLine;        // the message's second line: why the system refused
  };
  const Case cases[] = {
      {"the node refuses to open", Fault::kNodeRefused, MicrochipBoardFacts(), 0,
       protocol::kNoPermissionLine},
      {"another program holds the interface", Fault::kClaimedElsewhere, MicrochipBoardFacts(), 0,
       protocol::kBusyLine},
      {"another maker's product", Fault::kForeignProduct, WithProduct("Zelmo-Tolva"), 1, ""},
      {"the family name without its dash", Fault::kForeignProduct, WithProduct("NorvalisTolva"), 1,
       ""},
      {"the family name in other letter case", Fault::kForeignProduct,
       WithProduct("norvalis-Tolva"), 1, ""},
      {"no product string: the request stalls", Fault::kForeignProduct, WithProduct(""), 1, ""},
  };
  for (const Case& c : cases) {
    EmulatedBoard board(c.facts);
    UsbTestbed bed;
    bed.Plug(board.Device());
    if (c.fault == Fault::kNodeRefused) bed.SetNodeMode(board.Device(), 0);
    if (c.fault == Fault::kClaimedElsewhere) board.Device().RefuseClaims();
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
    EXPECT_EQ(result, 0) << c.what;
    // One message: the link could not be made and, where the system said
    // why, the cause on a second line.
    ASSERT_EQ(messages.shown.size(), 1u) << c.what;
    const std::string expected = c.causeLine.empty()
                                     ? std::string(protocol::kNoLinkMessage)
                                     : std::string(protocol::kNoLinkMessage) + "\n" + c.causeLine;
    EXPECT_EQ(messages.shown[0], expected) << c.what;
    EXPECT_EQ(connection.UsbState(), "") << c.what;
    EXPECT_EQ(bench.link.Kind(), link::lkNone) << c.what;
    EXPECT_FALSE(bed.NodeOpen(board.Device())) << c.what;
    EXPECT_FALSE(board.Device().Claimed()) << c.what;
    // The kernel driver keeps the interface, unless another program holds it.
    EXPECT_EQ(board.Device().KernelDriverBound(), c.fault != Fault::kClaimedElsewhere) << c.what;
    EXPECT_EQ(board.Device().ControlRequests().size(), c.controlRequests) << c.what;
    EXPECT_EQ(board.Received(), Bytes{}) << c.what;
  }
}

// An identified board running the X1 test, as a fault finds it.
class LibusbRunningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
    bed.Plug(board.Device());
    bench.discovery.GetPortList(true);
    protocol::Identification identification(bench.facade, messages);
    ASSERT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
    testBench.ActionRunExecute(static_cast<int>(protocol::TestPage::kX1), {});
    testBench.Timer2Timer();
    ASSERT_FALSE(bench.link.LinkFault());
    board.ClearLog();
  }

  // The user stops the faulty test, disconnects and connects again, as the
  // window lets them; the board is as it was.
  void ReconnectAfterFault() {
    StopAndDisconnect();
    board.Device().Release();
    protocol::Identification identification(bench.facade, messages);
    ASSERT_EQ(identification.IdentifyProgrammer("USB"), protocol::kIdentified);
    testBench.ActionRunExecute(static_cast<int>(protocol::TestPage::kX1), {});
    board.ClearLog();
  }

  // The user stops the test and disconnects; nothing of the link stays behind.
  void StopAndDisconnect() {
    testBench.ActionStopExecute();
    bench.link.ClosePort();
    EXPECT_EQ(bench.link.Kind(), link::lkNone);
    EXPECT_FALSE(bed.NodeOpen(board.Device()));
    EXPECT_FALSE(board.Device().Claimed());
  }

  EmulatedBoard board{MicrochipBoardFacts()};
  UsbTestbed bed;
  RecordingMessages messages;
  SystemLinkBench bench;
  BoardPowerOn on{bench.facade};
  protocol::CommandSet& commands = on.commands;
  QuietView view;
  protocol::TestBench testBench{commands, view};
};

// A poll's command is never taken (an output URB that never ends), or its
// answer never comes (an input URB): each transfer's time-out ends its wait,
// its URB is discarded, and the link reports the fault. A command that did
// not leave still has its answer awaited, so both transfers time out then.
TEST_F(LibusbRunningTest, ATransferThatNeverEndsIsDiscardedAtItsTimeOut) {
  struct Case {
    const char* what;
    void (UsbdevfsDevice::*hold)();
    std::uint32_t waitedMs;
    std::uint32_t discarded;
    Bytes received;
  };
  const Case cases[] = {
      {"the command",
       &UsbdevfsDevice::HoldOutput,
       link::kWriteTimeoutMs + link::kReadTimeoutMs,
       2,
       {}},
      {"the answer", &UsbdevfsDevice::HoldInput, link::kReadTimeoutMs, 1, {0x49, 39}},
  };
  for (const Case& c : cases) {
    if (bench.link.LinkFault()) ReconnectAfterFault();
    (board.Device().*c.hold)();
    const std::uint32_t discardedBefore = board.Device().DiscardedUrbs();
    const std::uint32_t before = bench.clock.Now();
    testBench.Timer2Timer();
    EXPECT_TRUE(bench.link.LinkFault()) << c.what;
    EXPECT_GE(bench.clock.Now() - before, c.waitedMs) << c.what << ": ended before its time-out";
    EXPECT_EQ(board.Device().DiscardedUrbs() - discardedBefore, c.discarded) << c.what;
    EXPECT_EQ(board.Device().UrbsInFlight(), 0u) << c.what;
    EXPECT_EQ(board.Received(), c.received) << c.what;
  }
  StopAndDisconnect();
  EXPECT_TRUE(board.Device().KernelDriverBound());
}

// The board is unplugged between two polls: the next one fails at once,
// and a rescan no longer lists the board.
TEST_F(LibusbRunningTest, ABoardUnpluggedDuringATestSetsLinkFault) {
  bed.Unplug(board.Device());
  const auto start = std::chrono::steady_clock::now();
  testBench.Timer2Timer();
  EXPECT_TRUE(bench.link.LinkFault());
  testBench.Timer2Timer();  // a poll after the fault sends nothing and waits for nothing
  StopAndDisconnect();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "it hung";
  EXPECT_EQ(board.Received(), Bytes{});
  EXPECT_EQ(bench.discovery.GetPortList(true)->Count(), 0u);
}

// The board goes while the link waits for its answer: the transfer ends
// with the device, long before the read's time-out, and the link reports
// the fault and closes without hanging.
TEST_F(LibusbRunningTest, ABoardUnpluggedDuringAReadEndsTheWait) {
  board.Device().HoldInput();
  std::thread unplug([this] {
    while (board.Device().InputUrbsWaiting() == 0) std::this_thread::yield();
    bed.Unplug(board.Device());
  });
  const std::uint32_t before = bench.clock.Now();
  testBench.Timer2Timer();
  unplug.join();
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_LT(bench.clock.Now() - before, link::kReadTimeoutMs) << "waited for the time-out";
  EXPECT_EQ(board.Device().DiscardedUrbs(), 0u) << "a transfer that ended is not cancelled";
  StopAndDisconnect();
  EXPECT_EQ(bench.discovery.GetPortList(true)->Count(), 0u);
}

}  // namespace
}  // namespace tolva::testing
