#pragma once

// Locales and the program's own file on Linux: the user's language
// environment and a table of Windows locale identifiers stand for the
// system's locale information; /proc/self/exe names the program.

#include "platform/locale_info.h"

namespace tolva::platform {

class PosixLocaleInfo final : public LocaleInfo {
 public:
  // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty,
  // as a Windows locale identifier; 0 when the table lacks it.
  std::uint32_t ThreadLocale() override;
  std::string AbbreviatedLanguageName(std::uint32_t locale, std::size_t capacity) override;
};

class PosixProgramFile final : public ProgramFile {
 public:
  explicit PosixProgramFile(std::string link = "/proc/self/exe") : link_(std::move(link)) {}
  std::optional<std::string> Path(std::size_t capacity) override;

 private:
  std::string link_;
};

}  // namespace tolva::platform
