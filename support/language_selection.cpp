/*
 * Works out the interface locale once and installs the language module that goes with it.
 * ReadLocaleId caches the locale in LocaleId_ and then calls LoadLanguageModule. That function
 * tries the names from LanguageModuleCandidates in order and passes the first module that loads to
 * InstallResourceModule, which owns it in current_.
 */
#include "support/language_selection.h"

#include <charconv>

namespace tolva::support {

namespace {

// Strictly less, so the buffer keeps one place for the terminating zero.
bool Fits(std::string_view text, std::size_t bufferChars) {
  return platform::BufferCharacters(text) < bufferChars;
}

// The first `count` characters, never splitting a UTF-8 sequence.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  // Each pass takes one lead byte and the 10xxxxxx continuation bytes after it. For "ab" with
  // count 5 the loop stops at the end of the text and gives the whole of it.
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

}  // namespace

std::int32_t LocaleIdOfValue(const platform::StoredValue& value, std::int32_t fallback) {
  if (value.type != platform::StoredValue::Type::kText) return fallback;
  const std::string& text = value.text;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes "-" but not "+"; "+-5" is no number either.
  if (last - first > 1 && first[0] == '+' && first[1] != '-') ++first;
  std::int32_t id = 0;
  const auto [stop, error] = std::from_chars(first, last, id, 10);
  // Empty text, a number outside the int32 range, or trailing characters such as "12x" (stop lands
  // on 'x') all give the fallback.
  if (first == last || error != std::errc() || stop != last) return fallback;
  return id;
}

std::vector<std::string> LanguageModuleCandidates(std::string_view programPath,
                                                  std::string_view abbreviation, NamingRule rule) {
  std::size_t nameStart = 0;
  if (rule == NamingRule::kFileNameOnly) {
    const std::size_t slash = programPath.rfind('/');
    nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  }
  std::size_t dot = programPath.rfind('.');
  // A dot at the start of the file name, as in ".hidden", does not begin an extension. Under
  // kFileNameOnly, neither does a dot in a directory.
  if (dot == std::string_view::npos || dot <= nameStart) dot = std::string_view::npos;
  std::string stem;  // everything up to and including the dot
  std::string_view extension;
  if (dot != std::string_view::npos) {
    stem = programPath.substr(0, dot + 1);
    extension = programPath.substr(dot + 1);
  } else if (rule == NamingRule::kFileNameOnly) {
    stem = std::string(programPath) + '.';
  } else {
    return {};
  }
  // With "ENU", "/opt/app.exe" gives "/opt/app.exe" and then "/opt/app.ex". Under kFileNameOnly a
  // program without an extension gives an empty one here, and so no candidates.
  if (abbreviation == kBuiltInAbbreviation) abbreviation = extension;
  if (abbreviation.empty() || !Fits(abbreviation, kAbbreviationBufferChars)) return {};
  std::vector<std::string> candidates{stem + std::string(abbreviation),
                                      stem + std::string(FirstCharacters(abbreviation, 2))};
  // Only the first name is checked: the second never has more characters, so it fits whenever the
  // first does.
  if (!Fits(candidates.front(), kFileNameBufferChars)) return {};
  return candidates;
}

std::int32_t LanguageSelection::ReadLocaleId() {
  // LocaleId_ is 0 only before the first call, and the default is never 0. So the settings are
  // read and a module is loaded just once.
  if (LocaleId_ != 0) return LocaleId_;
  const platform::StoredValue value =
      ports_.settings.ReadValue(kSettingsKey, kLocaleSubkey, kLocaleValueName);
  // A stored 0 names no locale either: it gives the default too.
  const std::int32_t stored = LocaleIdOfValue(value, 0);
  LocaleId_ = stored != 0 ? stored : DefaultLocaleId();
  LoadLanguageModule(LocaleId_);
  return LocaleId_;
}

std::int32_t LanguageSelection::DefaultLocaleId() {
  const std::uint32_t thread = ports_.locales.ThreadLocale();
  return thread == 0 ? kFallbackLocaleId : static_cast<std::int32_t>(thread);
}

LanguageModule* LanguageSelection::LoadLanguageModule(std::int32_t locale) {
  const auto path = ports_.program.Path(kFileNameBufferChars);
  if (!path || !Fits(*path, kFileNameBufferChars)) return nullptr;
  const std::string abbreviation = ports_.locales.AbbreviatedLanguageName(
      static_cast<std::uint32_t>(locale), kAbbreviationBufferChars);
  for (const std::string& candidate : LanguageModuleCandidates(*path, abbreviation, ports_.rule)) {
    if (auto module = ports_.modules.LoadDataModule(candidate)) {
      return &InstallResourceModule(std::move(module));
    }
  }
  // When no candidate loads, whatever module was installed before stays current.
  return nullptr;
}

LanguageModule& LanguageSelection::InstallResourceModule(std::unique_ptr<LanguageModule> module) {
  // module must not be null, since Install is called through it. Resetting first unloads the old
  // module before the new one is stored and installed.
  current_.reset();
  current_ = std::move(module);
  current_->Install();
  return *current_;
}

}  // namespace tolva::support
