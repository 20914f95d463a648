#pragma once

// Outside input (a word on the command line, a line of a profile) as it is
// quoted in a message: at most kQuotedCharacters characters, then "...";
// printable ASCII and well-formed UTF-8 letters as they are, every other
// byte (controls, escape sequences, NUL, broken UTF-8) as \xNN, and a
// backslash as \\. A message never carries what it did not mean to show.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolva::platform {

inline constexpr std::size_t kQuotedCharacters = 40;

std::string QuotedText(std::string_view text);

}  // namespace tolva::platform
