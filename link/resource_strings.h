#pragma once

// The texts of the link that a language module may replace. The window
// gives them in the interface language; the command line and the tests
// keep the built-in ones.

#include <string>

#include "platform/binding_failure.h"

namespace tolva::link {

inline constexpr const char* kPortUnavailableMessage = "NVIO.DLL - Port %s is not available.";

enum class ResourceString {
  kPortUnavailable,  // "NVIO.DLL - Port %s is not available.": the port's name
  kCanNotLink,       // "Can not link %s [%s]": library file name, short entry name
};

// The built-in pattern of `id`.
const char* BuiltInPattern(ResourceString id);

class ResourceStrings {
 public:
  virtual ~ResourceStrings() = default;
  // The pattern of `id` (UTF-8); its "%s" are filled in order.
  virtual std::string Pattern(ResourceString id) const = 0;
};

inline const char* BuiltInPattern(ResourceString id) {
  return id == ResourceString::kPortUnavailable ? kPortUnavailableMessage
                                                : platform::kCanNotLinkPattern;
}

}  // namespace tolva::link
