// The table that stands for the system's locale information where the
// system names locales the POSIX way, and the counting of buffer characters.

#include "platform/locale_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/locale_info.h"
#include "platform/text_pattern.h"

namespace tolva::platform {
namespace {

TEST(LocaleTable, PosixNamesGiveWindowsLocaleIdentifiers) {
  struct Case {
    const char* name;
    std::uint32_t id;
  };
  // Language and territory match case-insensitively, and the codeset and @ modifier are ignored. A
  // bare language or an unknown territory falls back to the language's main locale, so ru_UA gives
  // 1049. C, POSIX, empty, unknown and language-less names give 0.
  const Case cases[] = {
      {"ru_RU.UTF-8", 1049},
      {"ru_RU", 1049},
      {"ru", 1049},
      {"ru_UA.UTF-8", 1049},
      {"en_US.UTF-8", 1033},
      {"en_GB.UTF-8", 2057},
      {"en_AU", 3081},
      {"en", 1033},
      {"en_IE@euro", 6153},
      {"de_DE.UTF-8", 1031},
      {"de_AT@euro", 3079},
      {"de_CH", 2055},
      {"fr_FR.UTF-8", 1036},
      {"fr_CA", 3084},
      {"uk_UA.UTF-8", 1058},
      {"pl_PL", 1045},
      {"cs_CZ.UTF-8", 1029},
      {"es_ES.UTF-8", 3082},
      {"es_MX", 2058},
      {"it_IT.UTF-8", 1040},
      {"EN_gb.utf8", 2057},
      {"C", 0},
      {"C.UTF-8", 0},
      {"POSIX", 0},
      {"", 0},
      {"xx_YY", 0},
      {"_RU", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LocaleIdOfPosixName(c.name), c.id) << c.name;
}

TEST(LocaleTable, AbbreviationsAreThoseOfWindows) {
  struct Case {
    std::uint32_t id;
    const char* abbreviation;
  };
  // Id 0 and an id that is not in the table both give an empty abbreviation.
  const Case cases[] = {{1049, "RUS"}, {1033, "ENU"}, {2057, "ENG"}, {1031, "DEU"},
                        {1036, "FRA"}, {1058, "UKR"}, {1045, "PLK"}, {1029, "CSY"},
                        {3082, "ESN"}, {1040, "ITA"}, {0, ""},       {1234, ""}};
  for (const Case& c : cases) EXPECT_EQ(AbbreviationOfLocaleId(c.id), c.abbreviation) << c.id;
}

TEST(LocaleTable, EachIdentifierAndNameOnce) {
  std::set<std::uint32_t> ids;
  std::set<std::string> names;
  // Every row must have a distinct id, a distinct POSIX name and a three-letter abbreviation.
  for (const LocaleName& row : LocaleTable()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_TRUE(names.insert(row.posixName).second) << row.posixName;
    EXPECT_EQ(std::string(row.abbreviation).size(), 3u) << row.id;
  }
}

TEST(BufferCharacters, CountsTheUnitsOfTheSystemsTextBuffers) {
  // Counts UTF-16 units as a system text buffer holds them: one per BMP character, two for a
  // character beyond it, and one for each byte of a malformed or cut-short sequence, so E2 82
  // followed by a gives 3.
  EXPECT_EQ(BufferCharacters(""), 0u);
  EXPECT_EQ(BufferCharacters("app.RUS"), 7u);
  EXPECT_EQ(BufferCharacters("Язык"), 4u);
  EXPECT_EQ(BufferCharacters("\xE2\x82\xAC"), 1u);      // the euro sign
  EXPECT_EQ(BufferCharacters("\xF0\x9F\x93\x81"), 2u);  // beyond the BMP: a surrogate pair
  EXPECT_EQ(BufferCharacters("\xD0"), 1u);              // a sequence cut short
  EXPECT_EQ(BufferCharacters("\x80\x80"), 2u);          // stray continuation bytes
  EXPECT_EQ(BufferCharacters("\xE2\x82"
                             "a"),
            3u);
}

TEST(FillPattern, FillsOnlyWhatTheArgumentsCover) {
  // Each %s takes the next argument, and a %s with no argument left becomes empty. %% becomes %,
  // and any other % sequence, including a trailing one, stays as written.
  EXPECT_EQ(FillPattern("NVIO.DLL - Port %s is not available.", {"LPT1"}),
            "NVIO.DLL - Port LPT1 is not available.");
  EXPECT_EQ(FillPattern("Can not link %s [%s]", {"inpout32.dll", "LptOut"}),
            "Can not link inpout32.dll [LptOut]");
  // A pattern from a language module may be wrong: nothing is read past the arguments.
  EXPECT_EQ(FillPattern("%s %s %s", {"a"}), "a  ");
  EXPECT_EQ(FillPattern("%d%% %n %", {"a"}), "%d% %n %");
  EXPECT_EQ(FillPattern("[%s]", {}), "[]");
}

}  // namespace
}  // namespace tolva::platform
