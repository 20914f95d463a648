#pragma once

// The settings store as an INI file per key below the user's configuration
// folder, in the layout Qt's settings use: the key "Software\Zelmo\Norvalis"
// is the file Zelmo/Norvalis.conf, a subkey is a [group], a value a
// name=value line. The folder and the file are created when missing; no
// value is ever written.

#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace tolva::platform {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; empty
// when neither is known.
std::string UserConfigFolder();

// The file that holds `key` below `configFolder`; empty for a key that
// names no file.
std::string SettingsFileOfKey(const std::string& configFolder, std::string_view key);

// The value `name` in `[group]` of INI text. Group and value names ignore
// letter case, as the registry's do; the last of repeated lines counts. A
// value in Qt's typed form (@ByteArray(...), @Variant(...), ...) is not
// text; "@@" stands for a plain "@"; double quotes around a value go.
StoredValue FindIniValue(std::string_view text, std::string_view group, std::string_view name);

class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::string configFolder) : configFolder_(std::move(configFolder)) {}
  StoredValue ReadValue(std::string_view key, std::string_view subkey,
                        std::string_view name) override;

 private:
  std::string configFolder_;
};

}  // namespace tolva::platform
