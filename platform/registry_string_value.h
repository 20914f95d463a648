#pragma once

// The text of a REG_SZ registry value, decoded from its bytes in portable
// code so that the decoding is tested and fuzzed on every platform.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/utf16_text.h"

namespace tolva::platform {

// REG_SZ data is UTF-16LE that may or may not carry its terminator (the
// system and most tools write one, some writers do not). The text ends at the
// first zero character, as it does for every reader that takes it as a C
// string; an odd last byte is not a character and is dropped.
std::string TextOfStringValue(std::span<const std::uint8_t> bytes);

}  // namespace tolva::platform
