/*
 * Holds a fixed table of Windows locale identifiers with their POSIX names and three-letter
 * abbreviations, and looks rows up in either direction. A POSIX name maps to the row of its
 * language and territory, or else to the first row of its language. An identifier maps to its name
 * or abbreviation, and empty text when no row has it.
 */
#include "platform/locale_table.h"

#include <algorithm>

namespace tolva::platform {

namespace {

// Row order matters: for a language with several rows, the first row listed is the fallback, such
// as ru_RU for "ru".
constexpr LocaleName kLocales[] = {
    {1049, "ru_RU", "RUS"}, {2073, "ru_MD", "RUM"}, {1058, "uk_UA", "UKR"},
    {1059, "be_BY", "BEL"}, {1033, "en_US", "ENU"}, {2057, "en_GB", "ENG"},
    {3081, "en_AU", "ENA"}, {4105, "en_CA", "ENC"}, {5129, "en_NZ", "ENZ"},
    {6153, "en_IE", "ENI"}, {7177, "en_ZA", "ENS"}, {16393, "en_IN", "ENN"},
    {1031, "de_DE", "DEU"}, {2055, "de_CH", "DES"}, {3079, "de_AT", "DEA"},
    {4103, "de_LU", "DEL"}, {5127, "de_LI", "DEC"}, {1036, "fr_FR", "FRA"},
    {2060, "fr_BE", "FRB"}, {3084, "fr_CA", "FRC"}, {4108, "fr_CH", "FRS"},
    {5132, "fr_LU", "FRL"}, {1045, "pl_PL", "PLK"}, {1029, "cs_CZ", "CSY"},
    {3082, "es_ES", "ESN"}, {2058, "es_MX", "ESM"}, {11274, "es_AR", "ESS"},
    {1040, "it_IT", "ITA"}, {2064, "it_CH", "ITS"}, {1087, "kk_KZ", "KKZ"},
    {1043, "nl_NL", "NLD"}, {2067, "nl_BE", "NLB"}, {1046, "pt_BR", "PTB"},
    {2070, "pt_PT", "PTG"}, {1051, "sk_SK", "SKY"}, {1026, "bg_BG", "BGR"},
    {1038, "hu_HU", "HUN"}, {1048, "ro_RO", "ROM"}, {1053, "sv_SE", "SVE"},
    {1035, "fi_FI", "FIN"}, {1030, "da_DK", "DAN"}, {1044, "nb_NO", "NOR"},
    {1063, "lt_LT", "LTH"}, {1062, "lv_LV", "LVI"}, {1061, "et_EE", "ETI"},
    {1055, "tr_TR", "TRK"}, {1032, "el_GR", "ELL"}, {1041, "ja_JP", "JPN"},
    {2052, "zh_CN", "CHS"}, {1028, "zh_TW", "CHT"}, {1042, "ko_KR", "KOR"},
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters compare without case; other bytes must match exactly, and the lengths must be
// equal.
bool SameAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

std::span<const LocaleName> LocaleTable() {
  return kLocales;
}

std::uint32_t LocaleIdOfPosixName(std::string_view name) {
  // Drops an encoding or modifier suffix, so "ru_RU.UTF-8" becomes "ru_RU".
  name = name.substr(0, name.find_first_of(".@"));
  const std::size_t split = name.find('_');
  const std::string_view language = name.substr(0, split);
  // A name without an underscore gets an empty territory, which matches no row, so "de" gives the
  // first de row, 1031.
  const std::string_view territory =
      split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
  const LocaleName* first = nullptr;
  for (const LocaleName& row : kLocales) {
    const std::string_view rowName(row.posixName);
    const std::size_t rowSplit = rowName.find('_');
    if (!SameAscii(rowName.substr(0, rowSplit), language)) continue;
    // An exact territory match returns at once: "fr_CA" gives 3084, while "fr_XX" falls back to
    // fr_FR, 1036.
    if (SameAscii(rowName.substr(rowSplit + 1), territory)) return row.id;
    if (first == nullptr) first = &row;
  }
  // 0 when no row has the language, as for "C" or an empty name.
  return first != nullptr ? first->id : 0;
}

std::string AbbreviationOfLocaleId(std::uint32_t id) {
  for (const LocaleName& row : kLocales) {
    // An unknown id, 0 included, gives empty text.
    if (row.id == id) return row.abbreviation;
  }
  return {};
}

std::string PosixNameOfLocaleId(std::uint32_t id) {
  for (const LocaleName& row : LocaleTable()) {
    if (row.id == id) return row.posixName;
  }
  return {};
}

}  // namespace tolva::platform
