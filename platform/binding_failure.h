#pragma once

// Which entry of a library loaded at run time could not be bound, and the
// built-in text that reports it (library file name, short entry name).

#include <string>

namespace tolva::platform {

inline constexpr const char* kCanNotLinkPattern = "Can not link %s [%s]";

struct BindingFailure {
  std::string fileName;
  std::string shortName;
};

}  // namespace tolva::platform
