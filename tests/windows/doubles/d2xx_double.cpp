// A stand-in for the D2XX library (ftd2xx.dll, nvusb2.dll): one device with
// the description that the test sets, whose receive queue the test fills and
// which gives written bytes back, recording every call but the queue
// queries (the transports poll those). Built once complete, and once without
// FT_EE_UASize (TOLVA_DOUBLE_WITHOUT_EE_UASIZE).

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "tests/windows/doubles/double_calls.h"

namespace {

using tolva::testing::DoubleState;
using tolva::testing::Record;
using tolva::testing::SharedState;

using FtStatus = ULONG;
using FtHandle = PVOID;

constexpr FtStatus kOk = 0;
constexpr FtStatus kInvalidHandle = 1;
constexpr FtStatus kDeviceNotFound = 2;
constexpr FtStatus kInvalidParameter = 6;
constexpr DWORD kOpenByDescription = 2;

// The device handle the double gives out: its state.
DoubleState* StateOf(FtHandle handle) {
  DoubleState* state = SharedState();
  return state != nullptr && handle == state ? state : nullptr;
}

}  // namespace

extern "C" {

// Tells the tests that the library loaded is this double, not the system's.
__declspec(dllexport) int WINAPI TolvaDriverDouble() {
  return 1;
}

__declspec(dllexport) FtStatus WINAPI FT_OpenEx(PVOID argument, DWORD flags, FtHandle* handle) {
  DoubleState* state = SharedState();
  if (state == nullptr || argument == nullptr || handle == nullptr) return kInvalidParameter;
  const char* description = static_cast<const char*>(argument);
  Record(*state, "FT_OpenEx(%s,%lu)", description, flags);
  if (flags != kOpenByDescription || std::strcmp(description, state->d2xx.description) != 0) {
    return kDeviceNotFound;
  }
  *handle = state;
  return kOk;
}

__declspec(dllexport) FtStatus WINAPI FT_Close(FtHandle handle) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_Close");
  return kOk;
}

__declspec(dllexport) FtStatus WINAPI
    FT_Read(FtHandle handle, LPVOID buffer, DWORD count, LPDWORD read) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_Read(%lu)", count);
  auto& d2xx = state->d2xx;
  const DWORD taken = std::min<DWORD>(count, d2xx.queued);
  std::memcpy(buffer, d2xx.queue, taken);
  std::memmove(d2xx.queue, d2xx.queue + taken, d2xx.queued - taken);
  d2xx.queued -= taken;
  *read = taken;
  return kOk;
}

__declspec(dllexport) FtStatus WINAPI
    FT_Write(FtHandle handle, LPVOID buffer, DWORD count, LPDWORD written) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_Write(%lu)", count);
  auto& d2xx = state->d2xx;
  const DWORD kept = std::min<DWORD>(count, sizeof d2xx.queue - d2xx.queued);
  std::memcpy(d2xx.queue + d2xx.queued, buffer, kept);
  d2xx.queued += kept;
  *written = kept;
  return kOk;
}

__declspec(dllexport) FtStatus WINAPI FT_ResetDevice(FtHandle handle) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_ResetDevice");
  return kOk;
}

__declspec(dllexport) FtStatus WINAPI FT_SetLatencyTimer(FtHandle handle, UCHAR milliseconds) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_SetLatencyTimer(%u)", milliseconds);
  return kOk;
}

__declspec(dllexport) FtStatus WINAPI FT_SetTimeouts(FtHandle handle, ULONG readMs, ULONG writeMs) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_SetTimeouts(%lu,%lu)", readMs, writeMs);
  return kOk;
}

#ifndef TOLVA_DOUBLE_WITHOUT_EE_UASIZE
__declspec(dllexport) FtStatus WINAPI FT_EE_UASize(FtHandle handle, LPDWORD size) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  Record(*state, "FT_EE_UASize");
  *size = 64;
  return kOk;
}
#endif

__declspec(dllexport) FtStatus WINAPI FT_GetQueueStatus(FtHandle handle, DWORD* queued) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return kInvalidHandle;
  *queued = state->d2xx.queued;
  return kOk;
}

}  // extern "C"
