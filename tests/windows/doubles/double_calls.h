#pragma once

// What every driver double shares: the state the test program exports, and
// the record of the calls made.

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "tests/windows/doubles/double_state.h"

namespace tolva::testing {

// The state of the program that loaded the double; null outside the tests.
inline DoubleState* SharedState() {
  const FARPROC entry = GetProcAddress(GetModuleHandleW(nullptr), kDoubleStateExport);
  if (entry == nullptr) return nullptr;
  return reinterpret_cast<DoubleStateAccess>(reinterpret_cast<void*>(entry))();
}

// Appends one line to the call record; a record that is full stays as it is.
[[gnu::format(printf, 2, 3)]] inline void Record(DoubleState& state, const char* format, ...) {
  const std::uint32_t room = sizeof state.calls - state.callsSize;
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(state.calls + state.callsSize, room, format, arguments);
  va_end(arguments);
  if (length > 0 && static_cast<std::uint32_t>(length) + 1 < room) {
    state.callsSize += static_cast<std::uint32_t>(length);
    state.calls[state.callsSize++] = '\n';
    state.calls[state.callsSize] = '\0';
  } else {
    state.calls[state.callsSize] = '\0';
  }
}

}  // namespace tolva::testing
