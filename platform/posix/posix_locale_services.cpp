/*
 * Answers the locale and program-file questions on Linux from the environment, a locale table and
 * the /proc/self/exe link, and builds the services with an INI settings store in the user's config
 * folder.
 */
#include "platform/posix/posix_locale_services.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/locale_table.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/system_locale.h"

namespace tolva::platform {

std::uint32_t PosixLocaleInfo::ThreadLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return LocaleIdOfPosixName(value);
  }
  return 0;
}

std::string PosixLocaleInfo::AbbreviatedLanguageName(std::uint32_t locale, std::size_t capacity) {
  std::string name = AbbreviationOfLocaleId(locale);
  // Only a name that BufferCharacters counts as fewer than capacity is returned; otherwise the
  // answer is empty.
  if (BufferCharacters(name) >= capacity) return {};
  return name;
}

std::optional<std::string> PosixProgramFile::Path(std::size_t capacity) {
  // A path of `capacity` characters takes at most four bytes each; one byte
  // more shows that the link's target did not fit.
  std::vector<char> buffer(capacity * 4 + 1);
  const ssize_t length = ::readlink(link_.c_str(), buffer.data(), buffer.size());
  // readlink adds no terminator; an error, an empty link or a length filling the whole buffer,
  // which may have been cut, is refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  if (BufferCharacters(path) >= capacity) return std::nullopt;
  return path;
}

SystemLocaleServices CreateSystemLocaleServices() {
  return {std::make_unique<IniSettingsStore>(UserConfigFolder()),
          std::make_unique<PosixLocaleInfo>(), std::make_unique<PosixProgramFile>()};
}

}  // namespace tolva::platform
