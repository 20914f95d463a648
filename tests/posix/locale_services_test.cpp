// The Linux layer of the interface language: the settings file below the
// user's configuration folder, the language environment, /proc/self/exe,
// and the selection over all three with the module names they give.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_locale_services.h"
#include "support/language_selection.h"

namespace tolva::platform {
namespace {

namespace fs = std::filesystem;
using Type = StoredValue::Type;

// A folder of its own that goes with the test.
struct ScratchFolder {
  // mkdtemp rewrites the six trailing X characters of the pattern in place, so the pattern is a
  // mutable string handed over through data(), and the pointer it returns names the folder it
  // created.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolva-locale-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  // remove_all takes the folder together with whatever the test put in it, such as settings files,
  // subfolders and symlinks.
  ~ScratchFolder() { fs::remove_all(path); }
  fs::path path;
};

// Sets environment variables for the test's length and puts them back after.
class Environment {
 public:
  // Only the first Set of a name records its earlier value, so a test that sets HOME or
  // XDG_CONFIG_HOME several times still gets back what was there before it began; a null value
  // unsets the variable instead of making it empty.
  void Set(const char* name, const char* value) {
    if (saved_.count(name) == 0) {
      const char* old = std::getenv(name);
      // An absent variable is saved as nullopt so the destructor unsets it rather than leaving it
      // set to an empty string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Each name touched by Set goes back to its saved text, or is removed if it did not exist
  // before.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  // An empty optional marks a variable that was absent before its first Set.
  std::map<std::string, std::optional<std::string>> saved_;
};

// Reads the file's raw characters through stream buffer iterators; a file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream stream(file);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

constexpr std::string_view kKey = "Software\\Zelmo\\Norvalis";

// A first read through a store whose folders do not exist yet creates them and an empty settings
// file, yet reports kMissing; the second half shows that text written into that file is found and
// that reading leaves the file byte for byte as it was.
TEST(IniSettingsStore, CreatesTheFileAndItsFolderButNeverAValue) {
  ScratchFolder scratch;
  const fs::path config = scratch.path / "config";
  IniSettingsStore store(config.string());
  const StoredValue missing = store.ReadValue(kKey, "Locale", "LocaleID");
  EXPECT_EQ(missing.type, Type::kMissing);
  // Past Software, each backslash part of the key but the last becomes a folder and the last
  // becomes the file name with .conf, so Zelmo is a folder and Norvalis gives Norvalis.conf.
  const fs::path file = config / "Zelmo" / "Norvalis.conf";
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::file_size(file), 0u);
  // Masking with perms::all drops the special bits, so exactly read, write and execute for the
  // owner must remain, with nothing for group or others.
  EXPECT_EQ(fs::status(config / "Zelmo").permissions() & fs::perms::all, fs::perms::owner_all);

  const std::string text = "[Locale]\nLocaleID=2057\n";
  std::ofstream(file) << text;
  const StoredValue value = store.ReadValue(kKey, "Locale", "LocaleID");
  EXPECT_EQ(value.type, Type::kText);
  EXPECT_EQ(value.text, "2057");
  EXPECT_EQ(ReadAll(file), text);
}

// A configuration path that is a regular file cannot hold the Zelmo folder, and an empty
// configuration path names no file; both read as kMissing.
TEST(IniSettingsStore, AFolderThatCannotBeMadeGivesNoValue) {
  ScratchFolder scratch;
  std::ofstream(scratch.path / "file") << "not a folder";
  IniSettingsStore store((scratch.path / "file").string());
  EXPECT_EQ(store.ReadValue(kKey, "Locale", "LocaleID").type, Type::kMissing);
  EXPECT_EQ(IniSettingsStore("").ReadValue(kKey, "Locale", "LocaleID").type, Type::kMissing);
}

// Traced cases: a leading backslash before Software changes nothing, a key without Software maps
// straight to Zelmo.conf, while a .. part, a part holding a slash, Software with nothing after it,
// or an empty base folder all give an empty path.
TEST(IniSettingsStore, KeysNameTheirFileBelowTheConfigurationFolder) {
  EXPECT_EQ(SettingsFileOfKey("/home/u/.config", kKey), "/home/u/.config/Zelmo/Norvalis.conf");
  EXPECT_EQ(SettingsFileOfKey("/c", "\\Software\\Zelmo\\Norvalis"), "/c/Zelmo/Norvalis.conf");
  EXPECT_EQ(SettingsFileOfKey("/c", "Zelmo"), "/c/Zelmo.conf");
  EXPECT_EQ(SettingsFileOfKey("/c", "Software\\..\\x"), "");
  EXPECT_EQ(SettingsFileOfKey("/c", "Software\\a/b"), "");
  EXPECT_EQ(SettingsFileOfKey("/c", "Software"), "");
  EXPECT_EQ(SettingsFileOfKey("", kKey), "");
}

// FindIniValue matches section and key regardless of case, trims spaces and carriage returns, lets
// the last duplicate win, drops surrounding quotes and reads @@ as a literal @; @Variant and
// @ByteArray values are kOther with no text, and keys outside the section, before any section,
// under an unclosed header or only in a # comment are kMissing.
TEST(IniSettingsStore, ReadsTextValuesTheWayTheyAreWritten) {
  struct Case {
    const char* text;
    Type type;
    const char* value;
  };
  const Case cases[] = {
      {"[Locale]\nLocaleID=1049\n", Type::kText, "1049"},
      {"[Locale]\r\nLocaleID = 1049 \r\n", Type::kText, "1049"},
      {"[locale]\nlocaleid=1049", Type::kText, "1049"},
      {"; comment\n[Other]\nLocaleID=1\n[Locale]\nLocaleID=2057\n", Type::kText, "2057"},
      {"[Locale]\nLocaleID=1\nLocaleID=1031\n", Type::kText, "1031"},
      {"[Locale]\nLocaleID=\"1049\"\n", Type::kText, "1049"},
      {"[Locale]\nLocaleID=english\n", Type::kText, "english"},
      {"[Locale]\nLocaleID=@@1049\n", Type::kText, "@1049"},
      {"[Locale]\nLocaleID=@Variant(\\0\\0\\0\\x2\\0\\0\\x4\\x19)\n", Type::kOther, ""},
      {"[Locale]\nLocaleID=@ByteArray(1049)\n", Type::kOther, ""},
      {"[Other]\nLocaleID=1049\n", Type::kMissing, ""},
      {"LocaleID=1049\n", Type::kMissing, ""},
      {"[Locale]\nLocale=1049\n#LocaleID=1\n", Type::kMissing, ""},
      {"[Locale\nLocaleID=1049\n", Type::kMissing, ""},
      {"", Type::kMissing, ""},
  };
  for (const Case& c : cases) {
    // Streaming c.text into each expectation names the input whose parse failed.
    const StoredValue value = FindIniValue(c.text, "Locale", "LocaleID");
    EXPECT_EQ(value.type, c.type) << c.text;
    EXPECT_EQ(value.text, c.value) << c.text;
  }
}

// XDG_CONFIG_HOME counts only when it is an absolute path; a relative or unset value falls back to
// HOME/.config, and without HOME the result is empty.
TEST(UserConfigFolder, FollowsTheBaseDirectoryRules) {
  Environment environment;
  environment.Set("HOME", "/home/u");
  environment.Set("XDG_CONFIG_HOME", "/srv/conf");
  EXPECT_EQ(UserConfigFolder(), "/srv/conf");
  environment.Set("XDG_CONFIG_HOME", "relative");
  EXPECT_EQ(UserConfigFolder(), "/home/u/.config");
  environment.Set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(UserConfigFolder(), "/home/u/.config");
  environment.Set("HOME", nullptr);
  EXPECT_EQ(UserConfigFolder(), "");
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG, and empty values are skipped, so the fourth
// case reaches uk_UA and gives 1058; C, C.UTF-8 and sw_KE give 0, and C in LC_ALL gives 0 even
// with ru_RU beneath it.
TEST(PosixLocaleInfo, TheLanguageEnvironmentGivesTheLocale) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    std::uint32_t id;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", 1049}, {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", 2057},
      {"de_DE.UTF-8", "en_GB", "ru_RU", 1031}, {"", "", "uk_UA.UTF-8", 1058},
      {nullptr, nullptr, nullptr, 0},          {nullptr, nullptr, "C.UTF-8", 0},
      {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", 0},  {nullptr, nullptr, "sw_KE", 0},
  };
  for (const Case& c : cases) {
    // A fresh Environment per case puts the three variables back before the next case sets them
    // again.
    Environment environment;
    environment.Set("LC_ALL", c.all);
    environment.Set("LC_MESSAGES", c.messages);
    environment.Set("LANG", c.lang);
    EXPECT_EQ(PosixLocaleInfo().ThreadLocale(), c.id) << (c.lang ? c.lang : "-");
  }
  // A capacity of 5 holds RUS and ENG but 3 gives an empty string, as does an id the table lacks.
  PosixLocaleInfo locales;
  EXPECT_EQ(locales.AbbreviatedLanguageName(1049, 5), "RUS");
  EXPECT_EQ(locales.AbbreviatedLanguageName(2057, 5), "ENG");
  EXPECT_EQ(locales.AbbreviatedLanguageName(1049, 3), "");
  EXPECT_EQ(locales.AbbreviatedLanguageName(4321, 5), "");
}

// Without an argument the link read is /proc/self/exe, so the result must match its canonical path
// and the test program's own name.
TEST(PosixProgramFile, NamesTheRunningProgramWhenItFits) {
  const auto path = PosixProgramFile().Path(4096);
  ASSERT_TRUE(path);
  EXPECT_EQ(fs::path(*path), fs::canonical("/proc/self/exe"));
  EXPECT_EQ(fs::path(*path).filename(), "tolva_posix_tests");

  ScratchFolder scratch;
  const fs::path link = scratch.path / "exe";
  // 5 characters of /opt/, 250 of a and 13 of /tolva-duzere make 268, so a capacity of 269 returns
  // the target while 268 returns nothing: the capacity must exceed the length by one.
  const std::string target = "/opt/" + std::string(250, 'a') + "/tolva-duzere";  // 268 characters
  fs::create_symlink(target, link);
  EXPECT_EQ(PosixProgramFile(link.string()).Path(269), target);
  EXPECT_EQ(PosixProgramFile(link.string()).Path(268), std::nullopt);
  // A link that does not exist gives nullopt instead of an empty path.
  EXPECT_EQ(PosixProgramFile((scratch.path / "none").string()).Path(261), std::nullopt);
}

// The whole selection on Linux: the setting in the user's file, the module
// names formed from the program's file name in its own folder.
class RecordingLoader final : public support::LanguageModuleLoader {
 public:
  // Recording each path and returning null makes the selection go on to every candidate it forms,
  // so tried holds all of them in order.
  std::unique_ptr<support::LanguageModule> LoadDataModule(const std::string& path) override {
    tried.push_back(path);
    return nullptr;
  }
  std::vector<std::string> tried;
};

// A numeric LocaleID in the file outranks LANG, while a missing file, a word or an @Variant value
// falls back to LANG (russian under fr_CA gives 3084); a locale of 0 from the environment becomes
// 1033, and 1033 or an id without suffixes loads no module at all.
TEST(LinuxLanguageSelection, TheSettingOrTheEnvironmentNamesTheModule) {
  struct Case {
    const char* file;  // null: no settings file yet
    const char* lang;
    std::int32_t locale;
    std::vector<std::string> suffixes;
  };
  const Case cases[] = {
      {nullptr, "ru_RU.UTF-8", 1049, {".RUS", ".RU"}},
      {"[Locale]\nLocaleID=2057\n", "ru_RU.UTF-8", 2057, {".ENG", ".EN"}},
      {"[Locale]\nLocaleID=1031\n", "C", 1031, {".DEU", ".DE"}},
      {"[Locale]\nLocaleID=russian\n", "fr_CA.UTF-8", 3084, {".FRC", ".FR"}},
      {"[Locale]\nLocaleID=@Variant(\\0)\n", "pl_PL.UTF-8", 1045, {".PLK", ".PL"}},
      {"", "C.UTF-8", 1033, {}},      // ENU keeps the built-in texts
      {"", "sw_KE.UTF-8", 1033, {}},  // unknown to the table: the same
      {"[Locale]\nLocaleID=1033\n", "ru_RU", 1033, {}},
      {"[Locale]\nLocaleID=9999\n", "ru_RU", 9999, {}},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    Environment environment;
    // Clearing LC_ALL and LC_MESSAGES lets only LANG reach the locale, whatever the machine
    // running the test has set.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANG", c.lang);
    if (c.file) {
      fs::create_directories(scratch.path / "Zelmo");
      std::ofstream(scratch.path / "Zelmo" / "Norvalis.conf") << c.file;
    }
    fs::create_directories(scratch.path / "bin.d");
    const std::string program = (scratch.path / "bin.d" / "tolva-duzere").string();
    // The exe link points at a program file that does not exist, yet the module names are built
    // from its target, so they sit in bin.d beside tolva-duzere.
    fs::create_symlink(program, scratch.path / "exe");
    // The scratch folder serves as the configuration folder, so the key resolves to
    // Zelmo/Norvalis.conf inside it.
    IniSettingsStore settings(scratch.path.string());
    PosixLocaleInfo locales;
    PosixProgramFile file((scratch.path / "exe").string());
    RecordingLoader loader;
    support::LanguageSelection selection({settings, locales, file, loader});
    EXPECT_EQ(selection.ReadLocaleId(), c.locale) << c.lang;
    std::vector<std::string> expected;
    for (const std::string& suffix : c.suffixes) expected.push_back(program + suffix);
    EXPECT_EQ(loader.tried, expected) << c.lang;
    // Even where no settings file was written, the selection's read has created it.
    EXPECT_TRUE(fs::exists(scratch.path / "Zelmo" / "Norvalis.conf"));
  }
}

}  // namespace
}  // namespace tolva::platform
