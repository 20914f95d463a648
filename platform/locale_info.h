#pragma once

// What the system says about locales, by Windows locale identifier, and
// where the running program's own file is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolva::platform {

class LocaleInfo {
 public:
  virtual ~LocaleInfo() = default;
  // The locale of the user's interface when the program starts; 0 when the
  // system names none.
  virtual std::uint32_t ThreadLocale() = 0;
  // The abbreviated language name of `locale` ("RUS" for 1049), as written
  // into a buffer of `capacity` characters with its terminating zero. Empty
  // when the system does not know the locale or the name does not fit.
  virtual std::string AbbreviatedLanguageName(std::uint32_t locale, std::size_t capacity) = 0;
};

class ProgramFile {
 public:
  virtual ~ProgramFile() = default;
  // The full path of the running program's file (UTF-8), as written into a
  // buffer of `capacity` characters with its terminating zero; none when it
  // cannot be found or does not fit.
  virtual std::optional<std::string> Path(std::size_t capacity) = 0;
};

}  // namespace tolva::platform

namespace tolva::platform {

// How many characters of a system text buffer (UTF-16 units) the UTF-8 text
// takes: two for a character beyond the Basic Multilingual Plane, one for
// any other character and for a byte outside a valid sequence.
std::size_t BufferCharacters(std::string_view utf8);

}  // namespace tolva::platform
