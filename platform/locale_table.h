#pragma once

// Windows locale identifiers with the abbreviated language names that
// Windows gives them, for systems that name locales otherwise ("ru_RU").

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolva::platform {

struct LocaleName {
  std::uint32_t id;          // Windows locale identifier
  const char* posixName;     // language_TERRITORY
  const char* abbreviation;  // Windows' abbreviated language name
};

// The first row of each language is the one a name without territory, or
// with a territory the table lacks, stands for.
std::span<const LocaleName> LocaleTable();

// The identifier of a POSIX locale name ("ru_RU.UTF-8", "de_AT@euro", "fr");
// 0 for "C", "POSIX", an empty name and a language the table lacks.
std::uint32_t LocaleIdOfPosixName(std::string_view name);

// Empty for an identifier the table lacks.
std::string AbbreviationOfLocaleId(std::uint32_t id);

// "ru_RU" for 1049; empty for an identifier the table lacks.
std::string PosixNameOfLocaleId(std::uint32_t id);

}  // namespace tolva::platform
