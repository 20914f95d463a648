// Port discovery through the real libudev on a test bed: boards as the
// kernel presents them in sysfs, named and ordered as the port list has
// them on every system.

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "emulated_board.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "support/recording_messages.h"
#include "system_link_bench.h"
#include "usb_testbed.h"

namespace tolva::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kMicrochipClass = "{58d07210-27c1-11dd-bd0b-0800200c9a66}";
const std::string kFtdiClass = "{219d0508-57a8-4ff5-97a1-bd86587c6c7e}";

std::string MicrochipPath(const std::string& instance) {
  return "\\\\?\\usb#vid_04d8&pid_fe6b#" + instance + "#" + kMicrochipClass;
}
std::string FtdiPath(const std::string& instance) {
  return "\\\\?\\usb#vid_0403&pid_fe6b#" + instance + "#" + kFtdiClass;
}

EmulatedDeviceFacts WithoutSerial(EmulatedDeviceFacts facts) {
  facts.serial.clear();
  return facts;
}
EmulatedDeviceFacts AtPort(EmulatedDeviceFacts facts, std::uint8_t port, std::uint8_t address,
                           std::string serial) {
  facts.port = port;
  facts.address = address;
  facts.serial = std::move(serial);
  return facts;
}
EmulatedDeviceFacts OtherProduct(EmulatedDeviceFacts facts) {
  facts.productId = 0x6001;
  return facts;
}

TEST(UsbDiscovery, NamesTheBoardsOnTheBus) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  struct Case {
    const char* what;
    std::vector<EmulatedDeviceFacts> plugged;
    Lines listed;
  };
  const Case cases[] = {
      {"nothing on the bus but its hub", {}, {}},
      {"one Microchip-vendor board", {MicrochipBoardFacts()}, {"USB=" + MicrochipPath("A001")}},
      {"one FTDI-vendor board", {FtdiBoardFacts()}, {"USB=" + FtdiPath("FT5X1QZ")}},
      // Member index 0 of every class first: the Microchip class comes before the FTDI one.
      {"both boards",
       {FtdiBoardFacts(), MicrochipBoardFacts()},
       {"USB#A001=" + MicrochipPath("A001"), "USB#FT5X1QZ=" + FtdiPath("FT5X1QZ")}},
      // Without a serial number the board is known by its place on the bus.
      {"a board without a serial number",
       {WithoutSerial(MicrochipBoardFacts())},
       {"USB=" + MicrochipPath("1-1")}},
      {"two Microchip-vendor boards, the suffix upper-cased",
       {MicrochipBoardFacts(), AtPort(MicrochipBoardFacts(), 3, 4, "b7c")},
       {"USB#A001=" + MicrochipPath("A001"), "USB#B7C=" + MicrochipPath("b7c")}},
      {"an FTDI chip with the chip's own product id", {OtherProduct(FtdiBoardFacts())}, {}},
      // Every board keeps a path of its own: a shared serial number names none of them.
      {"two boards sharing a serial number",
       {MicrochipBoardFacts(), AtPort(MicrochipBoardFacts(), 3, 4, "A001")},
       {"USB#1-1=" + MicrochipPath("1-1"), "USB#1-3=" + MicrochipPath("1-3")}},
      {"boards of two makers with the same serial number",
       {MicrochipBoardFacts(), AtPort(FtdiBoardFacts(), 2, 3, "A001")},
       {"USB#A001=" + MicrochipPath("A001"), "USB#A001=" + FtdiPath("A001")}},
  };
  for (const Case& c : cases) {
    std::list<EmulatedBoard> boards;
    UsbTestbed bed;
    for (const EmulatedDeviceFacts& facts : c.plugged)
      bed.Plug(boards.emplace_back(facts).Device());
    SystemLinkBench bench;
    EXPECT_EQ(bench.Scan(), c.listed) << c.what;
  }
}

TEST(UsbDiscovery, ARescanSeesABoardComeAndGo) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  EmulatedBoard board(MicrochipBoardFacts());
  UsbTestbed bed;
  SystemLinkBench bench;
  EXPECT_EQ(bench.Scan(), Lines{});
  bed.Plug(board.Device());
  EXPECT_EQ(bench.Scan(), Lines{"USB=" + MicrochipPath("A001")});
  bed.Unplug(board.Device());
  EXPECT_EQ(bench.Scan(), Lines{});
}

// Two boards that share a serial number are each reached by their place.
TEST(UsbDiscovery, BoardsSharingASerialNumberAreEachReached) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  EmulatedBoard first(MicrochipBoardFacts());
  EmulatedBoard second(AtPort(MicrochipBoardFacts(), 3, 4, "A001"));
  UsbTestbed bed;
  bed.Plug(first.Device());
  bed.Plug(second.Device());
  SystemLinkBench bench;
  bench.discovery.GetPortList(true);
  RecordingMessages messages;
  protocol::Identification identification(bench.facade, messages);
  EXPECT_EQ(identification.IdentifyProgrammer("USB#1-3"), protocol::kIdentified);
  bench.link.ClosePort();
  EXPECT_EQ(first.Received(), std::vector<std::uint8_t>{});
  EXPECT_EQ(second.Received(), (std::vector<std::uint8_t>{0x00, 0x01, 0x07, 0x05}));
}

// With both boards on the bus, each entry of the list leads to its own board.
TEST(UsbDiscovery, EachEntryReachesItsBoard) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  EmulatedBoard microchip(MicrochipBoardFacts());
  EmulatedBoard ftdi(FtdiBoardFacts());
  UsbTestbed bed;
  bed.Plug(microchip.Device());
  bed.Plug(ftdi.Device());
  SystemLinkBench bench;
  bench.discovery.GetPortList(true);
  const std::vector<std::uint8_t> handshake{0x00, 0x01, 0x07, 0x05};
  struct Case {
    const char* port;
    EmulatedBoard& reached;
    EmulatedBoard& untouched;
    link::TLinkKind kind;
  };
  const Case cases[] = {{"USB#A001", microchip, ftdi, link::lkWinUsb},
                        {"usb#ft5x1qz", ftdi, microchip, link::lkD2xx}};
  for (const Case& c : cases) {
    microchip.ClearLog();
    ftdi.ClearLog();
    RecordingMessages messages;
    protocol::Identification identification(bench.facade, messages);
    EXPECT_EQ(identification.IdentifyProgrammer(c.port), protocol::kIdentified) << c.port;
    EXPECT_EQ(bench.link.Kind(), c.kind) << c.port;
    bench.link.ClosePort();
    EXPECT_EQ(c.reached.Received(), handshake) << c.port;
    EXPECT_EQ(c.untouched.Received(), std::vector<std::uint8_t>{}) << c.port;
  }
}

}  // namespace
}  // namespace tolva::testing
