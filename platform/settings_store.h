#pragma once

// The store of the user's settings as the language selection reads it: a
// key below the user's own root, created when it does not exist, and text
// values in its subkeys. Nothing here writes a value.

#include <string>
#include <string_view>

namespace tolva::platform {

struct StoredValue {
  enum class Type {
    kMissing,  // no such subkey or value, or the key could not be opened
    kText,     // a text value: `text` holds it (UTF-8)
    kOther,    // a value of another type (a number, binary data, ...)
  };
  Type type = Type::kMissing;
  std::string text;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens `key` ("Software\Zelmo\Norvalis"), creating it when it is missing,
  // then reads the value `name` of its subkey `subkey`.
  virtual StoredValue ReadValue(std::string_view key, std::string_view subkey,
                                std::string_view name) = 0;
};

}  // namespace tolva::platform
