#pragma once

// Decoding one UTF-8 sequence of outside text, shared by every place that
// shows or writes such text: only well-formed sequences count (no broken or
// overlong forms, no surrogates, nothing above U+10FFFF).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolva::platform {

struct Utf8Sequence {
  std::size_t length = 0;  // 0: no well-formed sequence begins here
  std::uint32_t code = 0;
};

Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at);

}  // namespace tolva::platform
