// Any bytes as a board profile: it is read or refused with one message;
// the message names a line and quotes at most 40 characters of the input,
// with no control byte in it. A profile that is read is written back as
// text that reads as the same profile, and writing that gives the same text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/board_profile.h"

namespace {

void CheckWrittenBack(const tolva::sim::BoardProfile& profile) {
  const auto text = tolva::sim::WriteBoardProfile(profile);
  if (!text) __builtin_trap();
  const auto again = tolva::sim::ParseBoardProfile(*text);
  if (!again.profile || !again.error.empty() || *again.profile != profile) __builtin_trap();
  if (tolva::sim::WriteBoardProfile(*again.profile) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = tolva::sim::ParseBoardProfile(text);
  if (result.profile.has_value() == !result.error.empty()) __builtin_trap();
  if (result.profile) {
    CheckWrittenBack(*result.profile);
    return 0;
  }
  if (result.error.rfind("line ", 0) != 0) __builtin_trap();
  // "line N: " + the longest reason: two quotes of at most 40 characters of
  // at most 4 bytes each (or \xNN), and a key name.
  if (result.error.size() > 400) __builtin_trap();
  for (char c : result.error) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
  }
  return 0;
}
