#pragma once

// UTF-16 text from a board, a driver or the registry, shown and written as
// UTF-8.

#include <string>
#include <string_view>

namespace tolva::platform {

// Appends one character as UTF-8.
void AppendUtf8(std::string& text, char32_t code);

// UTF-16 as UTF-8: a surrogate pair is one character; an unpaired surrogate
// becomes U+FFFD, as it does in the system's own conversion
// (WideCharToMultiByte without WC_ERR_INVALID_CHARS).
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace tolva::platform
