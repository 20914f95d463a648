#pragma once

// The program's class identifiers in the form the Win32 functions take.

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "platform/device_enumeration.h"

namespace tolva::platform {

inline GUID Win32Guid(const Guid& guid) {
  GUID win32{guid.data1, guid.data2, guid.data3, {}};
  std::copy(guid.data4.begin(), guid.data4.end(), std::begin(win32.Data4));
  return win32;
}

}  // namespace tolva::platform
