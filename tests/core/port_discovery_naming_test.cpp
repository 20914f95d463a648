/*
 * Table-driven tests of how USB boards are named in the port list. Each case registers interfaces
 * (class row, device path, instance id) in an in-memory enumeration and compares the lines of a
 * rebuilt list. A lone board is listed as "USB". With several boards, each becomes "USB#" plus the
 * upper-cased text after the last '&' of its path field, with any '=' turned into '_'. The
 * separate tests cover missing class keys, an invalid class, the 256-index cap, one interface-set
 * request per class, list caching, and SplitInterfacePath itself.
 */
#include <gtest/gtest.h>

#include "discovery_fixture.h"

namespace tolva::testing {
namespace {

using platform::MemoryDeviceEnumeration;

// The row chooses which entry of link::DevInterfaces the interface is registered under.
struct Interface {
  std::size_t row;
  std::string path;
  std::string instance;
};

struct NamingCase {
  const char* name;
  std::vector<Interface> interfaces;
  std::vector<std::string> expected;
};

class PortNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(PortNaming, ListsEntriesInDiscoveryOrder) {
  MemoryDeviceEnumeration machine;
  // Interfaces are added in table order, but the expected lines follow discovery order, which can
  // differ from it.
  for (const auto& i : GetParam().interfaces) AddInterface(machine, i.row, i.path, i.instance);
  link::PortDiscovery discovery(machine);
  EXPECT_EQ(discovery.GetPortList(true)->Lines(), GetParam().expected);
}

const std::string kA001 = UsbPath("a001");
const std::string kSecond = UsbPath("6&1a2b3c4d&0&2");
const std::string kFtdi =
    "\\\\?\\usb#vid_0403&pid_fe6b#b7&0#{219d0508-57a8-4ff5-97a1-bd86587c6c7e}";

// Case names become test names through the lambda, so each name must be unique and usable as an
// identifier. The suffix comes from the path, not from the instance id: kFtdi's path field "b7&0"
// names it USB#0. The same FTDI ids are listed under row 3 but dropped under row 0. A path with
// too few '#' fields still counts toward the board total, so the other board keeps its suffix, yet
// it gives no line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortNaming,
    ::testing::Values(
        NamingCase{"Nothing", {}, {}},
        NamingCase{
            "OneBoardIsNamedUsb", {{0, kA001, "USB\\VID_04D8&PID_FE6B\\A001"}}, {"USB=" + kA001}},
        NamingCase{"TwoBoardsCarryTheirSuffix",
                   {{0, kA001, "USB\\VID_04D8&PID_FE6B\\A001"},
                    {0, kSecond, "USB\\VID_04D8&PID_FE6B\\6&1A2B3C4D&0&2"}},
                   {"USB#A001=" + kA001, "USB#2=" + kSecond}},
        NamingCase{"OneBoardUnderTwoClassesGivesDuplicateNames",
                   {{0, kA001, "USB\\VID_04D8&PID_FE6B\\A001"},
                    {1, kA001, "USB\\VID_04D8&PID_FE6B\\A001"}},
                   {"USB#A001=" + kA001, "USB#A001=" + kA001}},
        // Member index is the outer loop: index 0 of every class comes first.
        NamingCase{"IndexOuterClassInner",
                   {{0, kA001, "usb\\vid_04d8&pid_fe6b\\a001"},
                    {0, kSecond, "usb\\vid_04d8&pid_fe6b\\2"},
                    {3, kFtdi, "USB\\VID_0403&PID_FE6B\\B7"}},
                   {"USB#A001=" + kA001, "USB#0=" + kFtdi, "USB#2=" + kSecond}},
        // A '=' in the instance (a serial number) would split the entry there.
        NamingCase{"AnEqualsSignInTheInstanceBecomesAnUnderscore",
                   {{0, kA001, "USB\\VID_04D8&PID_FE6B\\A001"},
                    {0, UsbPath("K=1"), "USB\\VID_04D8&PID_FE6B\\K=1"}},
                   {"USB#A001=" + kA001, "USB#K_1=" + UsbPath("K=1")}},
        NamingCase{"ShortPathCountsButGivesNoEntry",
                   {{0, kA001, "USB\\VID_04D8&PID_FE6B\\A001"},
                    {1, "\\\\?\\usb#vid_04d8&pid_fe6b", "USB\\VID_04D8&PID_FE6B\\X"}},
                   {"USB#A001=" + kA001}},
        NamingCase{"ForeignDeviceIsNotListed",
                   {{0, UsbPath("c3", "vid_04d8&pid_000a"), "USB\\VID_04D8&PID_000A\\C3"}},
                   {}},
        NamingCase{"FtdiIdsUnderMicrochipClassAreNotListed",
                   {{0, kFtdi, "USB\\VID_0403&PID_FE6B\\B7"}},
                   {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PortDiscovery, InterfaceWithoutClassKeyIsNotListed) {
  MemoryDeviceEnumeration machine;
  // This interface is added straight under row 0's GUID with no class key, and discovery skips it.
  machine.AddInterface(link::DevInterfaces[0].GUID, kA001);
  link::PortDiscovery discovery(machine);
  EXPECT_TRUE(discovery.GetPortList(true)->Empty());
}

TEST(PortDiscovery, InvalidClassSetRemovesOnlyThatClass) {
  MemoryDeviceEnumeration machine;
  AddInterface(machine, 0, kA001, "USB\\VID_04D8&PID_FE6B\\A001");
  AddInterface(machine, 1, kSecond, "USB\\VID_04D8&PID_FE6B\\2");
  // Only row 1 is lost, and with one board left the name falls back to plain "USB", so names are
  // chosen after the invalid class is dropped.
  machine.MarkClassInvalid(link::DevInterfaces[1].GUID);
  link::PortDiscovery discovery(machine);
  EXPECT_EQ(discovery.GetPortList(true)->Lines(), std::vector<std::string>{"USB=" + kA001});
}

TEST(PortDiscovery, OnlyMemberIndicesBelow256AreFound) {
  MemoryDeviceEnumeration machine;
  // 257 interfaces take member indices 0 to 256, and only indices below 256 are enumerated.
  for (int i = 0; i < 257; ++i) {
    AddInterface(machine, 0, UsbPath("n" + std::to_string(i)), "USB\\VID_04D8&PID_FE6B\\N");
  }
  link::PortDiscovery discovery(machine);
  auto list = discovery.GetPortList(true);
  ASSERT_EQ(list->Count(), 256u);
  // The last entry found is index 255, named from its path field "n255" upper-cased.
  EXPECT_EQ(list->Name(255), "USB#N255");
}

TEST(PortDiscovery, OneInterfaceSetPerClassAndScan) {
  MemoryDeviceEnumeration machine;
  link::PortDiscovery discovery(machine);
  discovery.GetPortList(true);
  // One interface-set request is made per row of DevInterfaces, even when no interface exists.
  EXPECT_EQ(machine.ClassDevsRequests(), link::DevInterfaces.size());
}

TEST(PortDiscovery, ListIsReusedUntilRebuilt) {
  MemoryDeviceEnumeration machine;
  link::PortDiscovery discovery(machine);
  auto first = discovery.GetPortList(false);
  // With no list cached yet, the first call builds one; the second call reuses it and makes no
  // further requests.
  EXPECT_EQ(discovery.GetPortList(false), first);
  EXPECT_EQ(machine.ClassDevsRequests(), 5u);

  AddInterface(machine, 0, kA001, "USB\\VID_04D8&PID_FE6B\\A001");
  EXPECT_TRUE(discovery.GetPortList(false)->Empty()) << "a cached list does not rediscover";
  auto rebuilt = discovery.GetPortList(true);
  // A rebuild hands out a new list rather than refilling the old one, which is why first stays
  // empty below.
  EXPECT_NE(rebuilt, first);
  EXPECT_EQ(rebuilt->Lines(), std::vector<std::string>{"USB=" + kA001});
  EXPECT_TRUE(first->Empty()) << "an earlier holder keeps the list it had";
}

// Only the suffix is upper-cased; the prefix keeps its letters. A path without '&' gives an empty
// prefix, and "a#b" has too few '#' fields to be valid.
TEST(InterfacePathFields, SuffixAndParentPrefix) {
  auto lpt = link::SplitInterfacePath(LptPath("5&2ba8a3f6&0&lpt1"));
  EXPECT_TRUE(lpt.valid);
  EXPECT_EQ(lpt.instanceSuffix, "LPT1");
  EXPECT_EQ(lpt.parentPrefix, "5&2ba8a3f6&0");
  auto usb = link::SplitInterfacePath(kA001);
  EXPECT_EQ(usb.instanceSuffix, "A001");
  EXPECT_EQ(usb.parentPrefix, "");
  EXPECT_FALSE(link::SplitInterfacePath("a#b").valid);
}

}  // namespace
}  // namespace tolva::testing
