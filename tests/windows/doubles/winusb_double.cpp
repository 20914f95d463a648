// A stand-in for winusb.dll: one device with the product string and pipe
// answers that the test sets, recording every call. The prototypes come from
// the system's winusb.h, so the double is called exactly as the library is.
// Built once complete, and once without WinUsb_GetPipePolicy
// (TOLVA_DOUBLE_WITHOUT_GET_PIPE_POLICY).

#include <windows.h>
// windows.h first: winusb.h needs its types.
#include <winusb.h>

#include <algorithm>
#include <cstring>

#include "tests/windows/doubles/double_calls.h"

namespace {

using tolva::testing::DoubleState;
using tolva::testing::PipeAnswer;
using tolva::testing::Record;
using tolva::testing::SharedState;

constexpr ULONG_PTR kStatusSuccess = 0;
constexpr ULONG_PTR kStatusPending = 0x103;
constexpr ULONG_PTR kStatusCancelled = 0xC0000120;

// The interface handle the double gives out: its state, so that calls with
// any other handle are told apart.
DoubleState* StateOf(WINUSB_INTERFACE_HANDLE handle) {
  DoubleState* state = SharedState();
  if (state == nullptr || handle != state) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return state;
}

// Ends a request as the system does: status and count into the record, then
// its event.
void Complete(OVERLAPPED* record, ULONG_PTR status, ULONG count) {
  if (record == nullptr) return;
  record->Internal = status;
  record->InternalHigh = count;
  if (record->hEvent != nullptr) SetEvent(record->hEvent);
}

int Direction(UCHAR pipe) {
  return (pipe & 0x80) != 0 ? 0 : 1;
}

BOOL Answer(DoubleState& state, PipeAnswer answer, UCHAR pipe, ULONG count, PULONG transferred,
            LPOVERLAPPED record) {
  if (transferred != nullptr) *transferred = 0;
  switch (answer) {
    case PipeAnswer::kAtOnce:
      if (transferred != nullptr) *transferred = count;
      Complete(record, kStatusSuccess, count);
      return TRUE;
    case PipeAnswer::kPendingDone:
      Complete(record, kStatusSuccess, count);
      SetLastError(ERROR_IO_PENDING);
      return FALSE;
    case PipeAnswer::kNeverEnds:
      if (record == nullptr) break;
      record->Internal = kStatusPending;
      state.running[Direction(pipe)] = record;
      SetLastError(ERROR_IO_PENDING);
      return FALSE;
    case PipeAnswer::kEndOfFile:
      SetLastError(ERROR_HANDLE_EOF);
      return FALSE;
    case PipeAnswer::kFails:
      break;
  }
  SetLastError(ERROR_GEN_FAILURE);
  return FALSE;
}

}  // namespace

extern "C" {

// Tells the tests that the library loaded is this double, not the system's.
__declspec(dllexport) int WINAPI TolvaDriverDouble() {
  return 1;
}

__declspec(dllexport) BOOL WINAPI
    WinUsb_Initialize(HANDLE device, PWINUSB_INTERFACE_HANDLE handle) {
  DoubleState* state = SharedState();
  if (state == nullptr || handle == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Record(*state, "WinUsb_Initialize");
  // The device file must be an open handle; which device it is, the test decides.
  if (GetFileType(device) == FILE_TYPE_UNKNOWN || state->winUsb.initializeFails) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
  }
  *handle = state;
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI WinUsb_Free(WINUSB_INTERFACE_HANDLE handle) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return FALSE;
  Record(*state, "WinUsb_Free");
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI
    WinUsb_GetDescriptor(WINUSB_INTERFACE_HANDLE handle, UCHAR type, UCHAR index, USHORT language,
                         PUCHAR buffer, ULONG length, PULONG transferred) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return FALSE;
  Record(*state, "WinUsb_GetDescriptor(%u,%u,%04X,%lu)", type, index, language, length);
  const auto& answers = state->winUsb;
  if (type != 3 || index != 2 || language != 0x0409 || answers.descriptorSize == 0) {
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
  }
  const ULONG copied = std::min<ULONG>(answers.descriptorSize, length);
  std::memcpy(buffer, answers.descriptor, copied);
  *transferred = answers.claimedLength != 0 ? answers.claimedLength : copied;
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI
    WinUsb_ReadPipe(WINUSB_INTERFACE_HANDLE handle, UCHAR pipe, PUCHAR buffer, ULONG length,
                    PULONG transferred, LPOVERLAPPED record) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return FALSE;
  Record(*state, "WinUsb_ReadPipe(%02X,%lu)", pipe, length);
  const auto& answers = state->winUsb;
  const ULONG count = std::min<ULONG>(answers.readSize, length);
  std::memcpy(buffer, answers.readData, count);
  return Answer(*state, answers.read, pipe, count, transferred, record);
}

__declspec(dllexport) BOOL WINAPI
    WinUsb_WritePipe(WINUSB_INTERFACE_HANDLE handle, UCHAR pipe, PUCHAR buffer, ULONG length,
                     PULONG transferred, LPOVERLAPPED record) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return FALSE;
  Record(*state, "WinUsb_WritePipe(%02X,%lu)", pipe, length);
  const ULONG count = std::min<ULONG>(length, sizeof state->written);
  std::memcpy(state->written, buffer, count);
  state->writtenSize = count;
  return Answer(*state, state->winUsb.write, pipe, count, transferred, record);
}

// Ends the request left running on the pipe, as cancelled.
__declspec(dllexport) BOOL WINAPI WinUsb_AbortPipe(WINUSB_INTERFACE_HANDLE handle, UCHAR pipe) {
  DoubleState* state = StateOf(handle);
  if (state == nullptr) return FALSE;
  Record(*state, "WinUsb_AbortPipe(%02X)", pipe);
  OVERLAPPED*& running = state->running[Direction(pipe)];
  Complete(running, kStatusCancelled, 0);
  running = nullptr;
  return TRUE;
}

// Present because the library has them; the program never calls them.
__declspec(dllexport) BOOL WINAPI WinUsb_ResetPipe(WINUSB_INTERFACE_HANDLE, UCHAR) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

__declspec(dllexport) BOOL WINAPI
    WinUsb_QueryDeviceInformation(WINUSB_INTERFACE_HANDLE, ULONG, PULONG, PVOID) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

__declspec(dllexport) BOOL WINAPI
    WinUsb_SetPipePolicy(WINUSB_INTERFACE_HANDLE, UCHAR, ULONG, ULONG, PVOID) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

#ifndef TOLVA_DOUBLE_WITHOUT_GET_PIPE_POLICY
__declspec(dllexport) BOOL WINAPI
    WinUsb_GetPipePolicy(WINUSB_INTERFACE_HANDLE, UCHAR, ULONG, PULONG, PVOID) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
#endif

}  // extern "C"
