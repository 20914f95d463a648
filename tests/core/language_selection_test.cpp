// The interface language chosen at start-up: the locale read from the
// settings, the language module's candidate names, the order in which they
// are tried, and what is installed; over doubles of the system's ports.

#include "support/language_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tolva::support {
namespace {

using platform::StoredValue;
using Names = std::vector<std::string>;

// Builds a text value. kNoValue is an absent value and kNumberValue is a present value whose type
// is not text.
StoredValue Text(std::string text) {
  return {StoredValue::Type::kText, std::move(text)};
}
const StoredValue kNoValue{};
const StoredValue kNumberValue{StoredValue::Type::kOther, {}};

// Returns the same value for any query and logs each query as key|subkey|name, so tests can check
// exactly what was read.
class FakeSettings final : public platform::SettingsStore {
 public:
  StoredValue ReadValue(std::string_view key, std::string_view subkey,
                        std::string_view name) override {
    asked.push_back(std::string(key) + "|" + std::string(subkey) + "|" + std::string(name));
    return value;
  }
  StoredValue value;
  Names asked;
};

// The locale table of a Windows system, as far as these tests need it.
class FakeLocales final : public platform::LocaleInfo {
 public:
  std::uint32_t ThreadLocale() override { return thread; }
  // An unknown locale, or a name needing capacity characters or more, gives an empty result, as a
  // buffer with room for the terminator would. Locale 7 exists only to hit this limit.
  std::string AbbreviatedLanguageName(std::uint32_t locale, std::size_t capacity) override {
    const auto found = names.find(locale);
    if (found == names.end() || found->second.size() >= capacity) return {};
    return found->second;
  }
  // The locale used when the settings name none; the cases below set it to 0 to stand for no
  // thread locale.
  std::uint32_t thread = 1049;
  std::map<std::uint32_t, std::string> names{
      {1049, "RUS"}, {1033, "ENU"}, {2057, "ENG"}, {1031, "DEU"}, {7, "LONGER"}};
};

class FakeProgram final : public platform::ProgramFile {
 public:
  // As with the system call, the path must fit together with its terminator, counted in buffer
  // characters rather than bytes.
  std::optional<std::string> Path(std::size_t capacity) override {
    if (platform::BufferCharacters(path) >= capacity) return std::nullopt;
    return path;
  }
  std::string path = "C:\\Tools\\app.exe";
};

// Records every file asked for, and every install and unload, in one log.
class RecordingLoader final : public LanguageModuleLoader {
 public:
  // Each loaded module writes its install and its destruction into the loader's shared log, so the
  // log holds the whole order of load, install and unload.
  class Module final : public LanguageModule {
   public:
    Module(std::string path, Names& log) : path_(std::move(path)), log_(log) {}
    ~Module() override { log_.push_back("unload " + path_); }
    void Install() override { log_.push_back("install " + path_); }

   private:
    std::string path_;
    Names& log_;
  };

  // Every path is recorded as tried; only paths listed in files load, and any other path gives
  // nullptr, as a missing file would.
  std::unique_ptr<LanguageModule> LoadDataModule(const std::string& path) override {
    tried.push_back(path);
    if (files.count(path) == 0) return nullptr;
    log.push_back("load " + path);
    return std::make_unique<Module>(path, log);
  }
  std::set<std::string> files;
  Names tried;
  Names log;
};

struct SelectionBench {
  // The doubles are declared before selection, which refers to them, so they outlive it and the
  // module's unload can still write into the loader's log.
  explicit SelectionBench(NamingRule rule = NamingRule::kWholePath)
      : selection({settings, locales, program, loader, rule}) {}
  FakeSettings settings;
  FakeLocales locales;
  FakeProgram program;
  RecordingLoader loader;
  LanguageSelection selection;
};

TEST(LanguageSelection, ReadsTheLocaleAndInstallsItsModule) {
  struct Case {
    const char* name;
    StoredValue value;
    std::uint32_t thread;
    std::set<std::string> files;
    std::int32_t locale;
    Names tried;
    std::optional<std::string> installed;  // none: the built-in resources stay
  };
  const std::string app = "C:\\Tools\\app.exe";
  // Invalid or zero stored values fall back to the thread locale, and a thread locale of 0 falls
  // back to 1033. The abbreviation yields two candidates, such as RUS then RU, tried in order
  // until one loads, and ENU names the program's own file. Unknown locales, abbreviations that are
  // too long and negative locales try nothing.
  const Case cases[] = {
      {"no value: the thread locale decides",
       kNoValue,
       1031,
       {},
       1031,
       {"C:\\Tools\\app.DEU", "C:\\Tools\\app.DE"},
       std::nullopt},
      {"no value and no thread locale: 1033", kNoValue, 0, {app}, 1033, {app}, app},
      {"text that is not a number",
       Text("russian"),
       1031,
       {},
       1031,
       {"C:\\Tools\\app.DEU", "C:\\Tools\\app.DE"},
       std::nullopt},
      {"a number with more after it",
       Text("1049 "),
       1031,
       {},
       1031,
       {"C:\\Tools\\app.DEU", "C:\\Tools\\app.DE"},
       std::nullopt},
      {"a number beyond 32 bits",
       Text("4294968345"),
       1031,
       {},
       1031,
       {"C:\\Tools\\app.DEU", "C:\\Tools\\app.DE"},
       std::nullopt},
      {"a value that is not text",
       kNumberValue,
       2057,
       {},
       2057,
       {"C:\\Tools\\app.ENG", "C:\\Tools\\app.EN"},
       std::nullopt},
      {"a stored 0 names no locale",
       Text("0"),
       2057,
       {},
       2057,
       {"C:\\Tools\\app.ENG", "C:\\Tools\\app.EN"},
       std::nullopt},
      {"ENU: the program's own file", Text("1033"), 1049, {app}, 1033, {app}, app},
      {"both .RUS and .RU: .RUS",
       Text("1049"),
       1033,
       {"C:\\Tools\\app.RUS", "C:\\Tools\\app.RU"},
       1049,
       {"C:\\Tools\\app.RUS"},
       "C:\\Tools\\app.RUS"},
      {"only .RU: after .RUS failed",
       Text("1049"),
       1033,
       {"C:\\Tools\\app.RU"},
       1049,
       {"C:\\Tools\\app.RUS", "C:\\Tools\\app.RU"},
       "C:\\Tools\\app.RU"},
      {"no module",
       Text("1049"),
       1033,
       {},
       1049,
       {"C:\\Tools\\app.RUS", "C:\\Tools\\app.RU"},
       std::nullopt},
      {"English (UK) finds .EN",
       Text("+2057"),
       1049,
       {"C:\\Tools\\app.EN"},
       2057,
       {"C:\\Tools\\app.ENG", "C:\\Tools\\app.EN"},
       "C:\\Tools\\app.EN"},
      {"an unknown locale", Text("1234"), 1049, {"C:\\Tools\\app.RUS"}, 1234, {}, std::nullopt},
      {"an abbreviation too long for its buffer",
       Text("7"),
       1049,
       {"C:\\Tools\\app.LONGER"},
       7,
       {},
       std::nullopt},
      {"a negative number", Text("-5"), 1049, {}, -5, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SelectionBench bench;
    bench.settings.value = c.value;
    bench.locales.thread = c.thread;
    bench.loader.files = c.files;
    EXPECT_EQ(bench.selection.ReadLocaleId(), c.locale) << c.name;
    // In every case the locale is read from one fixed registry value, exactly once.
    EXPECT_EQ(bench.settings.asked, Names{"Software\\Zelmo\\Norvalis|Locale|LocaleID"}) << c.name;
    EXPECT_EQ(bench.loader.tried, c.tried) << c.name;
    Names log;
    // A successful case logs only the load and the install of one path; the tried list shows which
    // candidates failed before it.
    if (c.installed) log = {"load " + *c.installed, "install " + *c.installed};
    EXPECT_EQ(bench.loader.log, log) << c.name;
    EXPECT_EQ(bench.selection.CurrentResourceModule() != nullptr, c.installed.has_value())
        << c.name;
  }
}

TEST(LanguageSelection, ReadsOnceAndKeepsItsModuleUntilItGoes) {
  SelectionBench bench;
  bench.settings.value = Text("1049");
  bench.loader.files = {"C:\\Tools\\app.RUS"};
  {
    LanguageSelection selection({bench.settings, bench.locales, bench.program, bench.loader});
    // LocaleId is 0 until ReadLocaleId runs. After the first read the result is kept, so a changed
    // setting is not seen and the store is asked only once.
    EXPECT_EQ(selection.LocaleId(), 0);
    EXPECT_EQ(selection.ReadLocaleId(), 1049);
    bench.settings.value = Text("2057");
    EXPECT_EQ(selection.ReadLocaleId(), 1049);
    EXPECT_EQ(selection.LocaleId(), 1049);
    EXPECT_EQ(bench.settings.asked.size(), 1u);
    EXPECT_EQ(bench.loader.tried, Names{"C:\\Tools\\app.RUS"});
    EXPECT_EQ(bench.loader.log, (Names{"load C:\\Tools\\app.RUS", "install C:\\Tools\\app.RUS"}));
  }
  // Leaving the block destroys the selection, which unloads its module.
  EXPECT_EQ(bench.loader.log.back(), "unload C:\\Tools\\app.RUS");
}

TEST(LanguageSelection, ANewModuleReplacesTheOneBefore) {
  SelectionBench bench;
  bench.loader.files = {"C:\\Tools\\app.RUS", "C:\\Tools\\app.DEU"};
  ASSERT_NE(bench.selection.LoadLanguageModule(1049), nullptr);
  ASSERT_NE(bench.selection.LoadLanguageModule(1031), nullptr);
  // The new module is loaded first, then the old one is unloaded, and only after that is the new
  // one installed.
  EXPECT_EQ(bench.loader.log, (Names{"load C:\\Tools\\app.RUS", "install C:\\Tools\\app.RUS",
                                     "load C:\\Tools\\app.DEU", "unload C:\\Tools\\app.RUS",
                                     "install C:\\Tools\\app.DEU"}));
  // A locale without a module leaves the current one as it is.
  EXPECT_EQ(bench.selection.LoadLanguageModule(2057), nullptr);
  EXPECT_EQ(bench.loader.log.back(), "install C:\\Tools\\app.DEU");
}

TEST(LanguageSelection, APathThatDoesNotFitGivesNoModule) {
  // 256 characters before the dot: with ".RUS" the name fills 260 of the
  // 261 characters; one more and nothing is tried, nothing cut.
  for (const std::size_t length : {256u, 257u}) {
    SelectionBench bench;
    bench.program.path = "C:\\" + std::string(length - 3, 'a') + ".exe";
    const std::string stem = bench.program.path.substr(0, length + 1);
    bench.loader.files = {stem + "RUS"};
    const bool fits = length == 256;
    // Only the 256 case loads. At 257 the candidate would need 261 characters, so nothing is
    // tried, not even a shortened name.
    EXPECT_EQ(bench.selection.LoadLanguageModule(1049) != nullptr, fits) << length;
    EXPECT_EQ(bench.loader.tried, fits ? Names{stem + "RUS"} : Names{}) << length;
  }
  // Characters are counted as the system's buffers hold them, not as bytes.
  SelectionBench bench;
  bench.program.path = "C:\\" + std::string(4, 'a');
  // 7 plus 125 characters come before the dot, so the .RUS name is 136 characters but 261 bytes,
  // and it fits only because characters are counted.
  for (int i = 0; i < 125; ++i) bench.program.path += "Я";  // two bytes, one character
  bench.program.path += ".exe";
  bench.loader.files = {bench.program.path.substr(0, bench.program.path.size() - 3) + "RUS"};
  EXPECT_NE(bench.selection.LoadLanguageModule(1049), nullptr);
}

TEST(LanguageModuleCandidates, NamesFollowTheRuleOfTheSystem) {
  struct Case {
    const char* path;
    const char* abbreviation;
    NamingRule rule;
    Names candidates;
  };
  // W cuts at the last dot anywhere in the path, while F cuts only at a dot inside the file name
  // and otherwise appends one. The second candidate uses the first two characters of the
  // abbreviation.
  const auto W = NamingRule::kWholePath;
  const auto F = NamingRule::kFileNameOnly;
  // ENU keeps the existing extension and its first two characters. No candidate is made when there
  // is no dot to cut at under W, when the abbreviation is empty or longer than four characters, or
  // when the ENU extension is too long.
  const Case cases[] = {
      // Windows: the last dot of the whole path.
      {"C:\\Tools\\app.exe", "RUS", W, {"C:\\Tools\\app.RUS", "C:\\Tools\\app.RU"}},
      {"C:\\Tools\\app.exe", "ENU", W, {"C:\\Tools\\app.exe", "C:\\Tools\\app.ex"}},
      {"C:\\my.tools\\app", "RUS", W, {"C:\\my.RUS", "C:\\my.RU"}},
      {"C:\\Tools\\app", "RUS", W, {}},
      {".app", "RUS", W, {}},
      {"C:\\Tools\\app.exe", "", W, {}},
      {"C:\\Tools\\app.exe", "RU", W, {"C:\\Tools\\app.RU", "C:\\Tools\\app.RU"}},
      {"C:\\Tools\\app.exe", "SRBX", W, {"C:\\Tools\\app.SRBX", "C:\\Tools\\app.SR"}},
      {"C:\\Tools\\app.exe", "SRBXY", W, {}},
      {"C:\\Tools\\app.setup", "ENU", W, {}},  // an extension too long for the buffer
      // Linux: the file name only; none there ends in an empty extension.
      {"/usr/lib/tolva-duzere/tolva-duzere",
       "RUS",
       F,
       {"/usr/lib/tolva-duzere/tolva-duzere.RUS", "/usr/lib/tolva-duzere/tolva-duzere.RU"}},
      {"/home/u/.local/bin/tolva-duzere",
       "ENG",
       F,
       {"/home/u/.local/bin/tolva-duzere.ENG", "/home/u/.local/bin/tolva-duzere.EN"}},
      {"/usr/lib/tolva-duzere/tolva-duzere", "ENU", F, {}},
      {"/opt/tolva/tolva.bin", "RUS", F, {"/opt/tolva/tolva.RUS", "/opt/tolva/tolva.RU"}},
      {"/opt/tolva/tolva.bin", "ENU", F, {"/opt/tolva/tolva.bin", "/opt/tolva/tolva.bi"}},
      {"/opt/tolva/.tolva", "RUS", F, {"/opt/tolva/.tolva.RUS", "/opt/tolva/.tolva.RU"}},
      {"tolva-duzere", "DEU", F, {"tolva-duzere.DEU", "tolva-duzere.DE"}},
      {"/opt/tolva/tolva-duzere", "", F, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageModuleCandidates(c.path, c.abbreviation, c.rule), c.candidates)
        << c.path << " " << c.abbreviation;
  }
}

TEST(LanguageModuleCandidates, TheShortNameNeverSplitsACharacter) {
  // The short name takes two characters rather than two bytes, which gives ЯЗ instead of the two
  // bytes of Я alone.
  EXPECT_EQ(LanguageModuleCandidates("/p/app", "ЯЗЫ", NamingRule::kFileNameOnly),
            (Names{"/p/app.ЯЗЫ", "/p/app.ЯЗ"}));
}

TEST(LocaleIdOfValue, OnlyADecimalTextValueCounts) {
  struct Case {
    StoredValue value;
    std::int32_t id;
  };
  // Only an optional single sign followed by decimal digits is accepted, with nothing before or
  // after and within the 32-bit signed range. Anything else, including any absent or non-text
  // value, returns the fallback passed in, which is 7 here.
  const Case cases[] = {
      {Text("1049"), 1049},    {Text("+2057"), 2057},
      {Text("-1"), -1},        {Text("2147483647"), 2147483647},
      {Text("2147483648"), 7}, {Text(""), 7},
      {Text("0x419"), 7},      {Text(" 1049"), 7},
      {Text("1049\n"), 7},     {Text("10 49"), 7},
      {Text("+-5"), 7},        {Text("+"), 7},
      {kNoValue, 7},           {kNumberValue, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(LocaleIdOfValue(c.value, 7), c.id) << c.value.text;
}

}  // namespace
}  // namespace tolva::support
