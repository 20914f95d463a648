#pragma once

// Helpers for registry key paths ("A\B\C") and the ASCII-only case rules
// that the device registry and the port names follow.

#include <string>
#include <vector>

namespace tolva::platform {

// Pieces of a backslash-separated key path; empty pieces (a leading "\") are dropped.
std::vector<std::string> SplitRegistryPath(const std::string& path);

std::string UpperAscii(std::string text);

// The device-class key name of an interface: its path with the 1st, 2nd and
// 4th characters made "#" (\\?\usb#... becomes ##?#usb#...).
std::string InterfaceKeyName(std::string path);
std::string LowerAscii(std::string text);

}  // namespace tolva::platform
