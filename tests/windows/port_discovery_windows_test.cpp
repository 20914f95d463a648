// Port discovery over the Win32 enumeration: parallel-port bases and device
// instances from registry data the tests write, and whole scans through the
// set-up API.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/synthetic_device_registry.h"
#include "platform/system_device_enumeration.h"
#include "tests/windows/counting_device_enumeration.h"
#include "tests/windows/scratch_devices.h"
#include "tests/windows/scratch_registry.h"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each wide character is narrowed by truncation, which is fine only for ASCII text such as the
// prefixes and device paths used here.
std::string Ascii(const std::wstring& text) {
  return {text.begin(), text.end()};
}

// Cuts the encoded list to `size` bytes, so the cases can probe the shortest length FindLptBase
// still accepts.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// --- FindLptBase over keys below Enum\<test enumerator>\PARPORT ---

constexpr DWORD kRequirements = platform::kRegResourceRequirementsList;
// FindLptBase is always asked for kPrefix. kOtherPrefix marks an instance key that must be
// skipped.
constexpr wchar_t kPrefix[] = L"9&1a2b3c4d&0";
constexpr wchar_t kOtherPrefix[] = L"9&5e6f7a8b&0";

struct InstanceKey {
  // The other fields follow the same pattern. An empty prefix writes no ParentIdPrefix value, and
  // an empty vector writes no LogConf key. `vectorType` lets a case store the bytes under another
  // value type.
  std::wstring name;            // path below Enum\<enumerator>\PARPORT
  std::wstring parentIdPrefix;  // empty: no ParentIdPrefix value
  DWORD vectorType = kRequirements;
  std::vector<std::uint8_t> vector;  // empty: no LogConf key
};

struct LptBaseCase {
  const char* name;
  std::vector<InstanceKey> keys;  // written in this order; the registry lists them by name
  // The base FindLptBase should return, in decimal. 0 means no base was found.
  std::uint32_t base;
};

// Encoded resource-requirement lists for the ranges at 0x378 (888) and 0x278 (632).
const auto kLpt1Range = platform::EncodeIoRangeRequirements(0x378);
const auto kLpt2Range = platform::EncodeIoRangeRequirements(0x278);

const LptBaseCase kLptBaseCases[] = {
    {"EightPortRange", {{L"0000", kPrefix, kRequirements, kLpt1Range}}, 888},
    {"BinaryValueIsNotARequirementsList", {{L"0000", kPrefix, REG_BINARY, kLpt1Range}}, 0},
    {"SixtyBytesAreEnough", {{L"0000", kPrefix, kRequirements, Truncated(kLpt1Range, 60)}}, 888},
    {"FiftyNineBytesAreTooShort",
     {{L"0000", kPrefix, kRequirements, Truncated(kLpt1Range, 59)}},
     0},
    {"OtherPrefixThenMatchingKey",
     {{L"0000", kOtherPrefix, kRequirements, kLpt1Range},
      {L"0001", kPrefix, kRequirements, kLpt2Range}},
     632},
    {"UnusableRangeThenMatchingKey",
     {{L"0000", kPrefix, kRequirements, platform::EncodeIoRangeRequirements(0x3BC, 4)},
      {L"0001", kPrefix, kRequirements, kLpt2Range}},
     632},
    {"ZeroBaseThenMatchingKey",
     {{L"0000", kPrefix, kRequirements, platform::EncodeIoRangeRequirements(0)},
      {L"0001", kPrefix, kRequirements, kLpt2Range}},
     632},
    {"MatchingKeyWithoutLogConfThenMatchingKey",
     {{L"0000", kPrefix, kRequirements, {}}, {L"0001", kPrefix, kRequirements, kLpt2Range}},
     632},
    {"PrefixComparedWithLetterCase", {{L"0000", L"9&1A2B3C4D&0", kRequirements, kLpt1Range}}, 0},
    {"FourthLevelIsNotSearched", {{L"0000\\Child", kPrefix, kRequirements, kLpt1Range}}, 0},
};

class FindLptBaseTest : public ::testing::TestWithParam<LptBaseCase> {
 protected:
  // A unique enumerator name keeps this run's keys apart from any other run and from the machine's
  // real ports.
  const std::wstring deviceKey_ = kEnumKey + L"\\" + UniqueName(L"TOLVATEST") + L"\\PARPORT";
  ScratchRegistry scratch_;
  std::unique_ptr<platform::DeviceEnumeration> system_ =
      platform::CreateSystemDeviceEnumeration(link::BoardClasses());
  link::PortDiscovery discovery_{*system_};
};

TEST_P(FindLptBaseTest, WalksEnumeratedDevices) {
  // Keys are written in the table's order, but the registry lists them by name. This is why "0000"
  // is always examined before "0001".
  for (const InstanceKey& key : GetParam().keys) {
    const std::wstring path = deviceKey_ + L"\\" + key.name;
    scratch_.CreateKey(path);
    if (!key.parentIdPrefix.empty()) scratch_.SetText(path, L"ParentIdPrefix", key.parentIdPrefix);
    if (!key.vector.empty()) {
      scratch_.SetBytes(path + L"\\LogConf", L"BasicConfigVector", key.vectorType, key.vector);
    }
  }
  EXPECT_EQ(discovery_.FindLptBase(Ascii(kPrefix)), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(Registry, FindLptBaseTest, ::testing::ValuesIn(kLptBaseCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- DeviceInstanceMatches against an interface key below DeviceClasses ---

const std::string kBoardClassText = platform::FormatGuid(link::DevInterfaces[0].GUID);
// The DeviceClasses key name is the interface path with its leading "\\?\" written as "##?#". This
// key and kBoardPath therefore name the same interface.
const std::wstring kBoardKey = L"SYSTEM\\CURRENTCONTROLSET\\CONTROL\\DEVICECLASSES\\" +
                               std::wstring(kBoardClassText.begin(), kBoardClassText.end()) +
                               L"\\##?#usb#vid_04d8&pid_fe6b#a001#" +
                               L"{58d07210-27c1-11dd-bd0b-0800200c9a66}";
const std::string kBoardPath =
    "\\\\?\\usb#vid_04d8&pid_fe6b#a001#{58d07210-27c1-11dd-bd0b-0800200c9a66}";

struct InstanceCase {
  const char* name;
  // The remaining fields give the interface path to look up, the vendor and product text to
  // require, and the expected result.
  DWORD type;           // of the DeviceInstance value; 0: no value
  std::wstring stored;  // its text, written with the terminator
  std::string path;
  std::string_view vidPid;
  bool matches;
};

const InstanceCase kInstanceCases[] = {
    {"SameIdentifiers", REG_SZ, L"USB\\VID_04D8&PID_FE6B\\A001", kBoardPath, "vid_04d8&pid_fe6b",
     true},
    {"PathInUpperCase", REG_SZ, L"USB\\VID_04D8&PID_FE6B\\A001",
     "\\\\?\\USB#VID_04D8&PID_FE6B#A001#{58D07210-27C1-11DD-BD0B-0800200C9A66}",
     "vid_04d8&pid_fe6b", true},
    {"OtherVendor", REG_SZ, L"USB\\VID_04D8&PID_FE6B\\A001", kBoardPath, "vid_0403&pid_fe6b",
     false},
    {"NoDeviceInstance", 0, L"", kBoardPath, "vid_04d8&pid_fe6b", false},
    {"ExpandableStringIsNotText", REG_EXPAND_SZ, L"USB\\VID_04D8&PID_FE6B\\A001", kBoardPath,
     "vid_04d8&pid_fe6b", false},
    {"OtherInterfaceHasNoKey", REG_SZ, L"USB\\VID_04D8&PID_FE6B\\A001",
     "\\\\?\\usb#vid_04d8&pid_fe6b#a002#{58d07210-27c1-11dd-bd0b-0800200c9a66}",
     "vid_04d8&pid_fe6b", false},
    {"PathTooShortForAKeyName", REG_SZ, L"USB\\VID_04D8&PID_FE6B\\A001", "\\\\?",
     "vid_04d8&pid_fe6b", false},
};

class DeviceInstanceMatchesTest : public ::testing::TestWithParam<InstanceCase> {
 protected:
  ScratchRegistry scratch_;
  std::unique_ptr<platform::DeviceEnumeration> system_ =
      platform::CreateSystemDeviceEnumeration(link::BoardClasses());
  link::PortDiscovery discovery_{*system_};
};

TEST_P(DeviceInstanceMatchesTest, ReadsTheInterfaceKey) {
  const InstanceCase& c = GetParam();
  scratch_.CreateKey(kBoardKey);
  if (c.type != 0) {
    // The byte count includes the terminator that c_str guarantees, matching how the system stores
    // REG_SZ text.
    std::vector<std::uint8_t> bytes((c.stored.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), c.stored.c_str(), bytes.size());
    scratch_.SetBytes(kBoardKey, L"DeviceInstance", c.type, bytes);
  }
  EXPECT_EQ(discovery_.DeviceInstanceMatches(c.path, kBoardClassText, c.vidPid), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Registry, DeviceInstanceMatchesTest, ::testing::ValuesIn(kInstanceCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- whole scans through the set-up API ---

class SystemScanTest : public ::testing::Test {
 protected:
  // The counting wrapper passes every call through to the real enumeration and records how many
  // class-device sets are requested.
  std::unique_ptr<platform::DeviceEnumeration> system_ =
      platform::CreateSystemDeviceEnumeration(link::BoardClasses());
  CountingDeviceEnumeration counting_{*system_};
  link::PortDiscovery discovery_{counting_};
};

// One interface set per class serves all 256 member indices.
TEST_F(SystemScanTest, MachineWithoutBoardsGivesEmptyListFromOneSetPerClass) {
  // A forced scan asks for one interface set per class in DevInterfaces, however many member
  // indices it then walks.
  const auto list = discovery_.GetPortList(true);
  EXPECT_THAT(list->Lines(), IsEmpty());
  EXPECT_EQ(counting_.ClassDevsRequests(), link::DevInterfaces.size());

  // An unforced call returns the cached list object itself and makes no new requests. A forced
  // call requests every class again.
  EXPECT_EQ(discovery_.GetPortList(false), list);
  EXPECT_EQ(counting_.ClassDevsRequests(), link::DevInterfaces.size());
  discovery_.GetPortList(true);
  EXPECT_EQ(counting_.ClassDevsRequests(), 2 * link::DevInterfaces.size());
}

// A board on USB and a parallel port, as the system presents them: each an
// enabled device interface, the port's parent device with its I/O range.
TEST_F(SystemScanTest, FindsBoardAndParallelPort) {
  ScratchDevice board(UniqueName(L"USB\\VID_04D8&PID_FE6B\\TOLVA"), kUsbSetupClass);
  const std::wstring boardPath = board.AddInterface(link::DevInterfaces[0].GUID);
  const std::wstring parentPrefix = UniqueName(L"9&tolva") + L"&0";
  // The port's instance id begins with the same parent prefix written below PARPORT, which lets
  // the scan tie LPT7 to that key's 0x378 range and report 888.
  ScratchDevice port(L"LPTENUM\\TOLVATEST\\" + parentPrefix + L"&LPT7", kPortsSetupClass);
  port.AddInterface(link::DevInterfaces[4].GUID);
  ScratchRegistry parent;
  const std::wstring parentKey = kEnumKey + L"\\" + UniqueName(L"TOLVATEST") + L"\\PARPORT\\0000";
  parent.SetText(parentKey, L"ParentIdPrefix", parentPrefix);
  parent.SetBytes(parentKey + L"\\LogConf", L"BasicConfigVector",
                  platform::kRegResourceRequirementsList, kLpt1Range);

  const auto list = discovery_.GetPortList(true);
  // The board is listed as "USB=" followed by its interface path, and the port as its name with
  // its decimal base.
  EXPECT_THAT(list->Lines(), ElementsAre("USB=" + Ascii(boardPath), "LPT7=888"));
  EXPECT_EQ(counting_.ClassDevsRequests(), link::DevInterfaces.size());
}

// An interface that no driver has enabled belongs to a device that is not
// present (unplugged, or installed without its driver running).
TEST_F(SystemScanTest, BoardWhoseInterfaceIsNotEnabledIsNotFound) {
  ScratchDevice board(UniqueName(L"USB\\VID_04D8&PID_FE6B\\TOLVA"), kUsbSetupClass);
  // Added with enabled set to false, the interface is left out of the scan even though the device
  // exists.
  board.AddInterface(link::DevInterfaces[0].GUID, L"", /*enabled=*/false);
  EXPECT_THAT(discovery_.GetPortList(true)->Lines(), IsEmpty());
}

}  // namespace
}  // namespace tolva::testing
