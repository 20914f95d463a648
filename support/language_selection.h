#pragma once

// The interface language: the locale read once at start-up from the user's
// settings, and the language module beside the program that carries that
// locale's window layouts and resource strings. When no module is found the
// built-in ones stay in use; nothing is ever shown to the user.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale_info.h"
#include "platform/settings_store.h"

namespace tolva::support {

// The buffers the names pass through, in characters with the terminating zero.
inline constexpr std::size_t kFileNameBufferChars = 261;
inline constexpr std::size_t kAbbreviationBufferChars = 5;

inline constexpr std::string_view kSettingsKey = "Software\\Zelmo\\Norvalis";
inline constexpr std::string_view kLocaleSubkey = "Locale";
inline constexpr std::string_view kLocaleValueName = "LocaleID";
// The locale whose texts are the built-in ones, and the default when the
// system names no locale.
inline constexpr std::string_view kBuiltInAbbreviation = "ENU";
inline constexpr std::int32_t kFallbackLocaleId = 1033;

// Where a language module's name takes its extension.
enum class NamingRule {
  // After the last "." of the whole path, a "." in its first character not
  // counting; no such "." gives no module.
  kWholePath,
  // After the last "." of the file name, a "." in its first character not
  // counting; a file name without one counts as ending in "." with an empty
  // extension. For systems whose programs have no extension.
  kFileNameOnly,
};

#if defined(_WIN32)
inline constexpr NamingRule kSystemNamingRule = NamingRule::kWholePath;
#else
inline constexpr NamingRule kSystemNamingRule = NamingRule::kFileNameOnly;
#endif

// The locale identifier that a stored value gives: a text value holding a
// decimal 32-bit integer; anything else gives `fallback`.
std::int32_t LocaleIdOfValue(const platform::StoredValue& value, std::int32_t fallback);

// The files tried as the language module, in order: the abbreviation as
// extension, then its first two characters; for "ENU" the program's own
// extension instead. None when the path has no extension where the rule
// looks, the abbreviation is empty, or a name does not fit its buffer.
std::vector<std::string> LanguageModuleCandidates(std::string_view programPath,
                                                  std::string_view abbreviation, NamingRule rule);

// A loaded language module; destroying it unloads it.
class LanguageModule {
 public:
  virtual ~LanguageModule() = default;
  // Makes the module's texts and pictures the ones the windows look up.
  virtual void Install() = 0;
};

class LanguageModuleLoader {
 public:
  virtual ~LanguageModuleLoader() = default;
  // Loads the file for its resources only; null when it cannot.
  virtual std::unique_ptr<LanguageModule> LoadDataModule(const std::string& path) = 0;
};

struct LanguagePorts {
  platform::SettingsStore& settings;
  platform::LocaleInfo& locales;
  platform::ProgramFile& program;
  LanguageModuleLoader& modules;
  NamingRule rule = kSystemNamingRule;
};

class LanguageSelection {
 public:
  explicit LanguageSelection(LanguagePorts ports) : ports_(ports) {}

  // The interface locale. The first call reads it from the settings and
  // loads its language module.
  std::int32_t ReadLocaleId();
  // Finds, loads and installs the module of `locale`; null when none loads.
  LanguageModule* LoadLanguageModule(std::int32_t locale);
  // Makes `module` the current one, unloading a module installed before.
  LanguageModule& InstallResourceModule(std::unique_ptr<LanguageModule> module);

  // Null while the program's own resources are the current ones.
  LanguageModule* CurrentResourceModule() const { return current_.get(); }
  std::int32_t LocaleId() const { return LocaleId_; }

 private:
  std::int32_t DefaultLocaleId();

  LanguagePorts ports_;
  std::int32_t LocaleId_ = 0;
  std::unique_ptr<LanguageModule> current_;
};

}  // namespace tolva::support
