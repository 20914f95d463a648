#pragma once

// Text crosses into the Win32 "W" functions as UTF-16 and comes back as UTF-8,
// the encoding of every string in the program.

#include <optional>
#include <string>
#include <string_view>

namespace tolva::platform {

// The UTF-16 form of a zero-terminated Win32 argument. Text that is not valid
// UTF-8, or that holds a zero character, has none: the system would see a
// different name than the one asked for.
std::optional<std::wstring> WideFromUtf8(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace tolva::platform
