#pragma once

// Outside input (a word on the command line, a line of a profile) as it is
// quoted in a message: at most kQuotedCharacters characters, then "...";
// printable ASCII and well-formed UTF-8 letters as they are, every other
// byte (controls, escape sequences, NUL, broken UTF-8) as \xNN. A message
// never carries what it did not mean to show. File names, which users type
// long and Windows writes with backslashes, are given a longer bound.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolva::platform {

inline constexpr std::size_t kQuotedCharacters = 40;
inline constexpr std::size_t kQuotedPathCharacters = 200;

std::string QuotedText(std::string_view text, std::size_t maxCharacters = kQuotedCharacters);
inline std::string QuotedPath(std::string_view path) {
  return QuotedText(path, kQuotedPathCharacters);
}

}  // namespace tolva::platform
