// Any bytes as the user's settings file: the locale value is found or not,
// read as a number or not; and any bytes as a program path and a language
// abbreviation: the module names never leave their buffers and keep the
// program's folder.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/locale_info.h"
#include "platform/posix/ini_settings_store.h"
#include "support/language_selection.h"

namespace {

void CheckCandidates(std::string_view path, std::string_view abbreviation,
                     tolva::support::NamingRule rule) {
  const auto names = tolva::support::LanguageModuleCandidates(path, abbreviation, rule);
  if (names.empty()) return;
  if (names.size() != 2) __builtin_trap();
  for (const std::string& name : names) {
    if (tolva::platform::BufferCharacters(name) >= tolva::support::kFileNameBufferChars) {
      __builtin_trap();
    }
  }
  // The short name is the long one cut, and both keep the program's path up
  // to its last dot (Windows) or its folder (Linux).
  if (!names[0].starts_with(names[1])) __builtin_trap();
  const std::size_t kept =
      (rule == tolva::support::NamingRule::kWholePath ? path.rfind('.') : path.rfind('/')) + 1;
  if (std::string_view(names[0]).substr(0, kept) != path.substr(0, kept)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = tolva::platform::FindIniValue(text, "Locale", "LocaleID");
  if (value.type != tolva::platform::StoredValue::Type::kText && !value.text.empty()) {
    __builtin_trap();
  }
  tolva::support::LocaleIdOfValue(value, 1033);
  // The first line is taken as the path, the second as the abbreviation.
  const std::size_t split = text.find('\n');
  const std::string_view path = text.substr(0, split);
  const std::string_view abbreviation =
      split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
  CheckCandidates(path, abbreviation, tolva::support::NamingRule::kWholePath);
  CheckCandidates(path, abbreviation, tolva::support::NamingRule::kFileNameOnly);
  return 0;
}
