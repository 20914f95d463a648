// The Windows layer of the interface language against the real registry
// under HKEY_CURRENT_USER, the system's locale information and the program's
// own path, with the module loader as a double that records its candidates.

#include "platform/windows/win32_locale_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locale_table.h"
#include "support/language_selection.h"

namespace tolva::platform {
namespace {

using Names = std::vector<std::string>;

// The keys are nested, so deleting kMakerKey removes all three.
constexpr const wchar_t* kMakerKey = L"Software\\Zelmo";
constexpr const wchar_t* kProgramKey = L"Software\\Zelmo\\Norvalis";
constexpr const wchar_t* kLocaleKey = L"Software\\Zelmo\\Norvalis\\Locale";

// Opens for reading only, so checking never creates the key.
bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The maker's key is the program's own; each test starts without it and leaves none.
class UserKeyTest : public ::testing::Test {
 protected:
  // Deleting in both places clears a key left by an interrupted run as well as this test's own.
  UserKeyTest() { RegDeleteTreeW(HKEY_CURRENT_USER, kMakerKey); }
  ~UserKeyTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, kMakerKey); }

  // An ASSERT failing here returns only from this helper; the test goes on and reports the
  // failure.
  static void SetValue(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kLocaleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"LocaleID", 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The size counts the terminator: "2057" is 5 UTF-16 units, 10 bytes.
  static void SetText(DWORD type, const std::wstring& text) {
    SetValue(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
};

// Returning no module makes the selection try every candidate in turn, so tried ends up as the
// whole candidate list.
class RecordingLoader final : public support::LanguageModuleLoader {
 public:
  std::unique_ptr<support::LanguageModule> LoadDataModule(const std::string& path) override {
    tried.push_back(path);
    return nullptr;
  }
  Names tried;
};

TEST_F(UserKeyTest, TheKeyIsCreatedButNothingWritten) {
  RegistrySettingsStore store;
  const StoredValue value = store.ReadValue("Software\\Zelmo\\Norvalis", "Locale", "LocaleID");
  EXPECT_EQ(value.type, StoredValue::Type::kMissing);
  EXPECT_TRUE(KeyExists(kProgramKey));
  EXPECT_FALSE(KeyExists(kLocaleKey));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  // Starting at 1 means the zero expectations pass only if the query wrote both counts.
  DWORD subkeys = 1;
  DWORD values = 1;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 0u);
}

TEST_F(UserKeyTest, OnlyATextValueIsRead) {
  RegistrySettingsStore store;
  SetText(REG_SZ, L"2057");
  StoredValue value = store.ReadValue("Software\\Zelmo\\Norvalis", "Locale", "LocaleID");
  EXPECT_EQ(value.type, StoredValue::Type::kText);
  EXPECT_EQ(value.text, "2057");
  // Expandable text and a DWORD are both kOther, not kText, even with the same content.
  SetText(REG_EXPAND_SZ, L"2057");
  EXPECT_EQ(store.ReadValue("Software\\Zelmo\\Norvalis", "Locale", "LocaleID").type,
            StoredValue::Type::kOther);
  const DWORD number = 2057;
  SetValue(REG_DWORD, &number, sizeof number);
  EXPECT_EQ(store.ReadValue("Software\\Zelmo\\Norvalis", "Locale", "LocaleID").type,
            StoredValue::Type::kOther);
}

TEST_F(UserKeyTest, TheSettingChoosesTheModuleBesideTheProgram) {
  const auto program = Win32ProgramFile().Path(support::kFileNameBufferChars);
  ASSERT_TRUE(program);
  // The path ends in "exe", so dropping three characters leaves the stem ending in the dot; adding
  // "RUS" gives "...tolva_windows_tests.RUS".
  const std::string stem = program->substr(0, program->size() - 3);  // up to "tolva_windows_tests."
  const std::uint32_t thread = GetThreadLocale();
  struct Case {
    const char* name;
    DWORD type;  // 0: no value
    const wchar_t* text;
    std::int32_t locale;  // 0: the thread locale
    Names suffixes;       // what follows the stem; "*" the program's own file
  };
  const Case cases[] = {
      {"Russian", REG_SZ, L"1049", 1049, {"RUS", "RU"}},
      {"English (US): the program's own file", REG_SZ, L"1033", 1033, {"exe", "ex"}},
      {"English (UK)", REG_SZ, L"2057", 2057, {"ENG", "EN"}},
      {"German", REG_SZ, L"1031", 1031, {"DEU", "DE"}},
      {"a locale the system does not know", REG_SZ, L"4660", 4660, {}},
      {"no value", 0, nullptr, 0, {}},
      {"not a number", REG_SZ, L"Russian", 0, {}},
      {"a number, but not text", REG_DWORD, nullptr, 0, {}},
  };
  Win32LocaleInfo locales;
  const std::string threadName = locales.AbbreviatedLanguageName(thread, 5);
  for (const Case& c : cases) {
    // Each case starts without the key, so no value carries over from the case before.
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerKey);
    if (c.type == REG_SZ) SetText(REG_SZ, c.text);
    if (c.type == REG_DWORD) {
      // A DWORD of 1049 is still expected to give the thread locale, so a number stored as
      // anything but text is ignored.
      const DWORD number = 1049;
      SetValue(REG_DWORD, &number, sizeof number);
    }
    RegistrySettingsStore settings;
    Win32ProgramFile file;
    RecordingLoader loader;
    support::LanguageSelection selection({settings, locales, file, loader});
    const std::int32_t expected = c.locale != 0 ? c.locale : static_cast<std::int32_t>(thread);
    EXPECT_EQ(selection.ReadLocaleId(), expected) << c.name;
    Names candidates;
    if (c.locale != 0) {
      for (const std::string& suffix : c.suffixes) candidates.push_back(stem + suffix);
    } else {
      // The fallback candidates come from the same naming function with the thread's abbreviation,
      // so the expectation holds whatever locale the machine runs in.
      candidates =
          support::LanguageModuleCandidates(*program, threadName, support::NamingRule::kWholePath);
    }
    EXPECT_EQ(loader.tried, candidates) << c.name;
    EXPECT_EQ(selection.CurrentResourceModule(), nullptr) << c.name;
    // The program's key must exist after each case, even when no value was stored.
    EXPECT_TRUE(KeyExists(kProgramKey)) << c.name;
  }
}

TEST(Win32LocaleInfo, AbbreviatedLanguageNames) {
  Win32LocaleInfo locales;
  EXPECT_EQ(locales.AbbreviatedLanguageName(1049, 5), "RUS");
  EXPECT_EQ(locales.AbbreviatedLanguageName(1033, 5), "ENU");
  EXPECT_EQ(locales.AbbreviatedLanguageName(2057, 5), "ENG");
  EXPECT_EQ(locales.AbbreviatedLanguageName(1031, 5), "DEU");
  EXPECT_EQ(locales.AbbreviatedLanguageName(1049, 3), "");  // does not fit
  EXPECT_EQ(locales.AbbreviatedLanguageName(4660, 5), "");  // unknown
  EXPECT_NE(locales.ThreadLocale(), 0u);
}

// The table that stands for this information on Linux agrees with the system's.
TEST(Win32LocaleInfo, TheLinuxTableAgrees) {
  Win32LocaleInfo locales;
  // Each row's abbreviation must match what the system gives for its id.
  for (const LocaleName& row : LocaleTable()) {
    EXPECT_EQ(locales.AbbreviatedLanguageName(row.id, 5), row.abbreviation) << row.posixName;
  }
}

TEST(Win32ProgramFile, NamesTheRunningProgramWhenItFits) {
  const auto path = Win32ProgramFile().Path(261);
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->ends_with("\\tolva_windows_tests.exe")) << *path;
  EXPECT_EQ(path->find(':'), 1u) << *path;
  // A buffer of exactly the path's length has no room for the terminator and gives nothing; one
  // more character fits the whole path.
  EXPECT_EQ(Win32ProgramFile().Path(path->size()), std::nullopt);
  EXPECT_EQ(Win32ProgramFile().Path(path->size() + 1), path);
}

}  // namespace
}  // namespace tolva::platform
