// Registry keys read through the Win32 registry functions, against values the
// tests write in Wine's registry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "link/dev_interfaces.h"
#include "platform/synthetic_device_registry.h"
#include "platform/system_device_enumeration.h"
#include "tests/windows/scratch_registry.h"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::uint8_t> Utf16Bytes(const std::wstring& text) {
  // Copies the raw UTF-16 units with no terminator added, unless the text itself contains one.
  std::vector<std::uint8_t> bytes(text.size() * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

class RegistryKeyTest : public ::testing::Test {
 protected:
  // Each test starts with its own root key already present.
  RegistryKeyTest() { scratch_.CreateKey(rootKey_); }

  std::unique_ptr<platform::RegistryKey> OpenRoot() {
    return system_->OpenLocalMachineKey(rootPath_);
  }

  // The same key, as the tests write it (UTF-16) and as the program names it (UTF-8).
  const std::wstring rootKey_ = L"SOFTWARE\\" + UniqueName(L"TolvaDuzereTests");
  // Spells the same key that UniqueName builds for rootKey_, with the process id appended. The two
  // must stay in step or OpenRoot finds nothing.
  const std::string rootPath_ =
      "SOFTWARE\\TolvaDuzereTests" + std::to_string(GetCurrentProcessId());
  ScratchRegistry scratch_;
  std::unique_ptr<platform::DeviceEnumeration> system_ =
      platform::CreateSystemDeviceEnumeration(link::BoardClasses());
};

struct TextCase {
  const char* name;
  std::vector<std::uint8_t> stored;  // REG_SZ data exactly as written
  std::string text;                  // what ReadText gives
};

class RegistryTextTest : public RegistryKeyTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RegistryTextTest, ReadsStringValueUpToItsFirstZero) {
  // ReadText stops at the first zero unit, so a missing terminator or an embedded one makes no
  // difference to the result.
  scratch_.SetBytes(rootKey_, L"Value", REG_SZ, GetParam().stored);
  EXPECT_EQ(OpenRoot()->ReadText("Value"), GetParam().text);
}

std::vector<std::uint8_t> WithExtraByte(std::vector<std::uint8_t> bytes) {
  bytes.push_back('x');
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    StoredForms, RegistryTextTest,
    ::testing::Values(TextCase{"WithTerminator", Utf16Bytes(std::wstring(L"LPT1\0", 5)), "LPT1"},
                      TextCase{"WithoutTerminator", Utf16Bytes(L"LPT1"), "LPT1"},
                      TextCase{"EmbeddedZero", Utf16Bytes(std::wstring(L"LPT1\0LPT2\0", 10)),
                               "LPT1"},
                      TextCase{"OddByteCount", WithExtraByte(Utf16Bytes(L"LPT1")), "LPT1"},
                      TextCase{"SingleByte", {'L'}, ""}, TextCase{"Empty", {}, ""},
                      TextCase{"NonAscii", Utf16Bytes(std::wstring(L"P\u00F6rt \xD83D\xDD0C\0", 8)),
                               "P\xC3\xB6rt \xF0\x9F\x94\x8C"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegistryKeyTest, TextIsOnlyAStringValue) {
  const std::vector<std::uint8_t> text = Utf16Bytes(std::wstring(L"LPT1\0", 5));
  // Text reads succeed only for REG_SZ. Expandable, multi-string, binary, untyped and DWORD values
  // all give nullopt, just as a missing value does.
  for (DWORD type : {REG_EXPAND_SZ, REG_MULTI_SZ, REG_BINARY, REG_NONE}) {
    scratch_.SetBytes(rootKey_, L"Value", type, text);
    EXPECT_EQ(OpenRoot()->ReadText("Value"), std::nullopt) << "type " << type;
  }
  scratch_.SetDword(rootKey_, L"Number", 1);
  EXPECT_EQ(OpenRoot()->ReadText("Number"), std::nullopt);
  EXPECT_EQ(OpenRoot()->ReadText("Missing"), std::nullopt);
}

TEST_F(RegistryKeyTest, ReadValueGivesTypeAndExactBytes) {
  const auto requirements = platform::EncodeIoRangeRequirements(0x378);
  // Far larger than the requirements list, and filled with i*7 modulo 256 so any byte out of place
  // changes the comparison.
  std::vector<std::uint8_t> large(200000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
  scratch_.SetBytes(rootKey_, L"BasicConfigVector", platform::kRegResourceRequirementsList,
                    requirements);
  scratch_.SetBytes(rootKey_, L"Large", REG_BINARY, large);
  // A value present with no data still reports its type and an empty byte list. Only an absent
  // value gives nullopt.
  scratch_.SetBytes(rootKey_, L"Nothing", REG_BINARY, {});

  auto key = OpenRoot();
  const auto vector = key->ReadValue("basicconfigvector");  // value names ignore case
  ASSERT_TRUE(vector.has_value());
  EXPECT_EQ(vector->type, platform::kRegResourceRequirementsList);
  EXPECT_EQ(vector->bytes, requirements);
  const auto largeValue = key->ReadValue("Large");
  ASSERT_TRUE(largeValue.has_value());
  EXPECT_EQ(largeValue->bytes, large);
  const auto nothing = key->ReadValue("Nothing");
  ASSERT_TRUE(nothing.has_value());
  EXPECT_EQ(nothing->type, static_cast<std::uint32_t>(REG_BINARY));
  EXPECT_THAT(nothing->bytes, IsEmpty());
  EXPECT_EQ(key->ReadValue("Missing"), std::nullopt);
}

TEST_F(RegistryKeyTest, ListsSubkeyNamesInRegistryOrder) {
  // A name of 255 characters, the registry's limit, and the non-ASCII name must both come back
  // whole in UTF-8.
  const std::wstring longName(255, L'x');  // the longest name the registry allows
  for (const std::wstring& name : {std::wstring(L"c"), std::wstring(L"a"), longName,
                                   std::wstring(L"P\u00F6rt"), std::wstring(L"B")}) {
    scratch_.CreateKey(rootKey_ + L"\\" + name);
  }
  // A grandchild key is not listed among the root's subkeys.
  scratch_.CreateKey(rootKey_ + L"\\a\\Nested");

  // The registry lists subkeys sorted without regard to letter case.
  EXPECT_THAT(OpenRoot()->SubkeyNames(),
              ElementsAre("a", "B", "c", "P\xC3\xB6rt", std::string(255, 'x')));
  EXPECT_THAT(OpenRoot()->OpenSubkey("c")->SubkeyNames(), IsEmpty());
}

TEST_F(RegistryKeyTest, OpensKeysByPathIgnoringCaseAndStraySeparators) {
  scratch_.SetText(rootKey_ + L"\\Parport\\0000", L"ParentIdPrefix", L"5&2ba8a3f6&0");
  scratch_.CreateKey(rootKey_ + L"\\P\u00F6rt");

  // A leading separator, a trailing one, doubled separators and a different letter case all reach
  // the same key.
  for (const std::string& path :
       {rootPath_ + "\\Parport\\0000", "\\" + rootPath_ + "\\PARPORT\\0000\\",
        rootPath_ + "\\\\parport\\\\0000"}) {
    auto key = system_->OpenLocalMachineKey(path);
    ASSERT_NE(key, nullptr) << path;
    EXPECT_EQ(key->ReadText("ParentIdPrefix"), "5&2ba8a3f6&0") << path;
  }
  auto root = OpenRoot();
  ASSERT_NE(root->OpenSubkey("Parport\\0000"), nullptr);
  EXPECT_NE(root->OpenSubkey("P\xC3\xB6rt"), nullptr);
  EXPECT_EQ(root->OpenSubkey("Parport\\0001"), nullptr);
  // The name is not valid UTF-8, so no key is opened.
  EXPECT_EQ(root->OpenSubkey("P\xC3rt"), nullptr);  // not UTF-8
  // A zero must not shorten the name to an existing key ("Parport").
  EXPECT_EQ(root->OpenSubkey(std::string("Parport\0X", 9)), nullptr);
  EXPECT_EQ(system_->OpenLocalMachineKey(rootPath_ + "\\Missing"), nullptr);
}

}  // namespace
}  // namespace tolva::testing
