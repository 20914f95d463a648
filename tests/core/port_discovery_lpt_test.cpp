/*
 * Tests how parallel ports are found and listed. A port interface is added at row 4, and the text
 * before the last '&' of its path field is its parent prefix. That prefix is matched against the
 * ParentIdPrefix of enumerator keys, and the first usable I/O range requirement of a matching key
 * gives the base, which is listed in decimal after the port's upper-cased suffix. Each test builds
 * an in-memory enumeration with the fixture helpers and then asks PortDiscovery for a rebuilt
 * list.
 */
#include <gtest/gtest.h>

#include "discovery_fixture.h"

namespace tolva::testing {
namespace {

using platform::EncodeIoRangeRequirements;
using platform::MemoryDeviceEnumeration;

// Every parallel interface here gets this same instance id, so the tests vary only the path field
// and the parent keys.
constexpr const char* kLptInstance = "LPTENUM\\MICROSOFT_LPTENUM\\5&2BA8A3F6&0&LPT1";

class LptDiscovery : public ::testing::Test {
 protected:
  // The path field splits at its last '&': "5&2ba8a3f6&0&lpt1" gives the parent prefix
  // "5&2ba8a3f6&0" and the name LPT1.
  void AddPort(const std::string& field3) {
    AddInterface(machine_, 4, LptPath(field3), kLptInstance);
  }
  // Passing true forces a fresh discovery, because with false a list built earlier is handed back
  // unchanged.
  std::vector<std::string> Scan() { return discovery_.GetPortList(true)->Lines(); }

  MemoryDeviceEnumeration machine_;
  // Declared after machine_, so it is constructed only once the enumeration it is given exists.
  link::PortDiscovery discovery_{machine_};
};

TEST_F(LptDiscovery, ParentRangeGivesTheBaseInDecimal) {
  AddPort("5&2ba8a3f6&0&lpt1");
  // 0x378 is 888 in decimal, which is why the line reads LPT1=888.
  AddParent(machine_, "ACPI\\PNP0401\\4&1", "5&2ba8a3f6&0", EncodeIoRangeRequirements(0x378));
  EXPECT_EQ(Scan(), std::vector<std::string>{"LPT1=888"});
}

TEST_F(LptDiscovery, BasesFrom512AreListed) {
  struct Case {
    std::uint32_t base;
    bool listed;
  };
  // 512 is the lowest base that is listed, and 511 or 0 are dropped. 0xBC00 (48128) is still
  // listed, so these cases show no upper limit. Each case builds its own machine and discovery so
  // that entries never carry over between cases.
  for (const Case& c : {Case{512, true}, Case{511, false}, Case{0, false}, Case{0xBC00, true}}) {
    MemoryDeviceEnumeration machine;
    AddInterface(machine, 4, LptPath("7&1&lpt2"), kLptInstance);
    AddParent(machine, "ACPI\\PNP0401\\0", "7&1", EncodeIoRangeRequirements(c.base));
    link::PortDiscovery discovery(machine);
    EXPECT_EQ(discovery.GetPortList(true)->Count(), c.listed ? 1u : 0u) << c.base;
  }
}

TEST_F(LptDiscovery, PathWithoutAmpersandHasNoParent) {
  AddPort("lpt1");
  // With no '&' in "lpt1" the parent prefix is empty, and even a key whose prefix value is also
  // empty does not match it.
  AddParent(machine_, "ACPI\\PNP0401\\0", "", EncodeIoRangeRequirements(0x378));
  EXPECT_TRUE(Scan().empty());
}

TEST_F(LptDiscovery, ParentPrefixComparesWithLetterCase) {
  AddPort("5&2ba8a3f6&0&lpt1");
  // The suffix is upper-cased for the name, but the prefix is compared exactly, so the lower-case
  // path misses the upper-case key.
  AddParent(machine_, "ACPI\\PNP0401\\0", "5&2BA8A3F6&0", EncodeIoRangeRequirements(0x378));
  EXPECT_TRUE(Scan().empty());
}

// A key whose prefix matches but whose first descriptor is no 8-port I/O
// range does not end the walk: a later key can still give the base.
TEST_F(LptDiscovery, WalkGoesOnPastUnusableParents) {
  AddPort("5&2ba8a3f6&0&lpt1");
  auto memoryRange = EncodeIoRangeRequirements(0x378);
  memoryRange[41] = 3;  // memory range
  AddParent(machine_, "ACPI\\PNP0401\\a", "5&2ba8a3f6&0", memoryRange);
  // A range of 4 ports rather than 8 is not taken.
  AddParent(machine_, "ACPI\\PNP0401\\b", "5&2ba8a3f6&0", EncodeIoRangeRequirements(0x3BC, 4));
  AddParent(machine_, "ACPI\\PNP0401\\c", "5&2ba8a3f6&0", EncodeIoRangeRequirements(0x278),
            /*type=*/3);
  auto shortValue = EncodeIoRangeRequirements(0x278);
  // Cut to 59 bytes, the value is too short to hold the range.
  shortValue.resize(59);
  AddParent(machine_, "ACPI\\PNP0401\\d", "5&2ba8a3f6&0", shortValue);
  // This key has the prefix but no requirements value at all.
  machine_.SetText(std::string(kEnum) + "ACPI\\PNP0401\\e", "ParentIdPrefix", "5&2ba8a3f6&0");
  // The walk is not limited to ACPI keys: this PCI key gives the base, listed as 55296.
  AddParent(machine_, "PCI\\VEN_1415\\f", "5&2ba8a3f6&0", EncodeIoRangeRequirements(0xD800));
  EXPECT_EQ(Scan(), std::vector<std::string>{"LPT1=" + std::to_string(0xD800)});
}

TEST_F(LptDiscovery, OnlyThreeLevelsBelowEnumAreSearched) {
  AddPort("5&2ba8a3f6&0&lpt1");
  // This key is four levels below Enum and the next one is only two, so neither is searched and
  // nothing is listed.
  AddParent(machine_, "ACPI\\PNP0401\\0\\Deeper", "5&2ba8a3f6&0", EncodeIoRangeRequirements(888));
  AddParent(machine_, "ACPI\\PNP0401", "5&2ba8a3f6&0", EncodeIoRangeRequirements(888));
  EXPECT_TRUE(Scan().empty());
}

TEST_F(LptDiscovery, UsbAndParallelEntriesTogether) {
  const std::string usb = UsbPath("a001");
  AddInterface(machine_, 0, usb, "USB\\VID_04D8&PID_FE6B\\A001");
  AddPort("5&2ba8a3f6&0&lpt1");
  AddParent(machine_, "ACPI\\PNP0401\\0", "5&2ba8a3f6&0", EncodeIoRangeRequirements(0x378));
  // The single USB board is plain "USB" and comes first, because at member index 0 its row 0 is
  // visited before row 4.
  EXPECT_EQ(Scan(), (std::vector<std::string>{"USB=" + usb, "LPT1=888"}));
}

}  // namespace
}  // namespace tolva::testing
