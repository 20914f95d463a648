#pragma once

#include <string>

namespace tolva::platform {

// The running system and its version, as a report names it:
// "Linux 6.1.0-28-amd64 x86_64", "Windows 10.0.19045".
std::string SystemName();

}  // namespace tolva::platform
