// Device-interface sets through the set-up API: which interfaces a set lists,
// their paths, and the fixed size of the detail buffer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwctype>

#include "link/dev_interfaces.h"
#include "platform/system_device_enumeration.h"
#include "tests/windows/scratch_devices.h"
#include "tests/windows/scratch_registry.h"

namespace tolva::testing {
namespace {

using ::testing::UnorderedElementsAre;

// An interface class of the tests' own, so that no scan of the board classes sees it.
constexpr platform::Guid kTestClass{
    0x7D1E3C2A, 0x5B4F, 0x4E21, {0x9A, 0x6C, 0x0F, 0x3B, 0x2D, 0x1C, 0x4E, 0x5A}};
const std::wstring kTestClassText = L"{7d1e3c2a-5b4f-4e21-9a6c-0f3b2d1c4e5a}";

std::string Ascii(const std::wstring& text) {
  return {text.begin(), text.end()};
}

std::vector<std::string> PathsOf(platform::DeviceInterfaceSet& set) {
  std::vector<std::string> paths;
  for (int index = 0; index < 16; ++index) {
    if (auto path = set.InterfacePath(index)) paths.push_back(*path);
  }
  return paths;
}

// Members the set-up API lists for the class, whether their paths fit or not.
int MemberCount(const platform::Guid& interfaceClass) {
  const GUID win32Class = platform::Win32Guid(interfaceClass);
  HDEVINFO set =
      SetupDiGetClassDevsW(&win32Class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  SP_DEVICE_INTERFACE_DATA data{};
  data.cbSize = sizeof data;
  while (SetupDiEnumDeviceInterfaces(set, nullptr, &win32Class, static_cast<DWORD>(count), &data)) {
    ++count;
  }
  SetupDiDestroyDeviceInfoList(set);
  return count;
}

class InterfaceSetTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::DeviceEnumeration> system_ =
      platform::CreateSystemDeviceEnumeration(link::BoardClasses());
};

TEST_F(InterfaceSetTest, ClassWithoutInterfacesGivesAnEmptySet) {
  auto set = system_->GetClassDevs(kTestClass);
  ASSERT_NE(set, nullptr);
  for (int index : {-1, 0, 1, 255}) EXPECT_EQ(set->InterfacePath(index), std::nullopt) << index;
}

TEST_F(InterfaceSetTest, ListsEnabledInterfacesWithTheirPathsInUtf8) {
  ScratchDevice device(UniqueName(L"USB\\VID_04D8&PID_FE6B\\TOLVA"), kUsbSetupClass);
  const std::wstring plain = device.AddInterface(kTestClass);
  // o-umlaut and U+1F50C (a surrogate pair) in the reference string.
  const std::wstring nonAscii = device.AddInterface(kTestClass, L"\u00F6\xD83D\xDD0C");
  device.AddInterface(kTestClass, L"disabled", /*enabled=*/false);

  ASSERT_EQ(plain, L"\\\\?\\usb#vid_04d8&pid_fe6b#" + UniqueName(L"tolva") + L"#" + kTestClassText);
  ASSERT_EQ(nonAscii, plain + L"\\\u00F6\xD83D\xDD0C");
  auto set = system_->GetClassDevs(kTestClass);
  ASSERT_NE(set, nullptr);
  EXPECT_THAT(PathsOf(*set),
              UnorderedElementsAre(Ascii(plain), Ascii(plain) + "\\\xC3\xB6\xF0\x9F\x94\x8C"));
}

// The detail record is read into 1024 bytes: a 4-byte size field, then the
// path of at most 509 UTF-16 units and its terminator. The set-up API refuses
// instance identifiers and reference strings long enough for a longer path, so
// the test writes such interfaces the way the system keeps them in the
// registry: the device's key with its set-up class, the interface's key naming
// the device, and below it one enabled key per reference string. Key names
// hold at most 255 characters, which bounds both pieces of the path: the
// instance to 212 characters ("##?#" + instance + "#" + class fill a key
// name) and the reference string to 254 ("#" + reference), so the longest
// possible path has 510 characters, one more than fits.
class LongInterfacePathTest : public InterfaceSetTest {
 protected:
  static constexpr std::size_t kInstanceLength = 212;

  LongInterfacePathTest() {
    scratch_.SetText(kEnumKey + L"\\" + instanceId_, L"ClassGUID",
                     L"{36FC9E60-C465-11CF-8056-444553540000}");
    scratch_.SetText(interfaceKey_, L"DeviceInstance", instanceId_);
  }

  static std::wstring LongInstanceId() {
    std::wstring id = UniqueName(L"TOLVATEST") + L"\\LONGPATH\\";
    id.resize(kInstanceLength, L'L');
    return id;
  }

  // The path as the set-up API forms it: "\\" made "#", all in lower case.
  static std::wstring PathStem() {
    std::wstring stem = LongInstanceId();
    for (wchar_t& c : stem) c = c == L'\\' ? L'#' : static_cast<wchar_t>(std::towlower(c));
    return L"\\\\?\\" + stem + L"#" + kTestClassText;
  }

  // Adds the interface whose path has `length` characters and returns that path.
  std::wstring AddInterfaceOfLength(std::size_t length) {
    const std::wstring reference(length - pathStem_.size() - 1, L'r');
    const std::wstring path = pathStem_ + L"\\" + reference;
    const std::wstring referenceKey = interfaceKey_ + L"\\#" + reference;
    scratch_.SetText(referenceKey, L"SymbolicLink", path);
    scratch_.SetDword(referenceKey + L"\\Control", L"Linked", 1);
    return path;
  }

  const std::wstring instanceId_ = LongInstanceId();
  const std::wstring pathStem_ = PathStem();
  const std::wstring interfaceKey_ =
      kDeviceClassesKey + L"\\" + kTestClassText + L"\\##?#" + pathStem_.substr(4);
  ScratchRegistry scratch_;
};

TEST_F(LongInterfacePathTest, PathThatDoesNotFitGivesNoEntry) {
  const std::wstring fits = AddInterfaceOfLength(509);
  AddInterfaceOfLength(510);
  ASSERT_EQ(MemberCount(kTestClass), 2) << "the system lists both interfaces";

  auto set = system_->GetClassDevs(kTestClass);
  ASSERT_NE(set, nullptr);
  EXPECT_THAT(PathsOf(*set), UnorderedElementsAre(Ascii(fits)));
}

}  // namespace
}  // namespace tolva::testing
