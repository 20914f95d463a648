#pragma once

// Read-only registry keys through the Win32 registry functions.

#include <windows.h>

#include <memory>
#include <string>

#include "platform/device_enumeration.h"

namespace tolva::platform {

// Opens `path` ("A\\B\\C", UTF-8) below `parent` for reading; null when it
// cannot be opened. The key is closed when the returned object goes.
std::unique_ptr<RegistryKey> OpenRegistryKey(HKEY parent, const std::string& path);

}  // namespace tolva::platform
