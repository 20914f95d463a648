#pragma once

// What the driver doubles answer and which calls they were given. The test
// program holds it and exports it as TolvaDoubleState, so that it outlives
// every load and unload of a double; a double finds it among the program's
// exports and refuses every call without it.

#include <windows.h>

#include <cstdint>

namespace tolva::testing {

// How a double answers a pipe transfer.
enum class PipeAnswer : std::int32_t {
  kAtOnce,       // completes inside the call
  kPendingDone,  // reported pending, but already ended when the call returns
  kNeverEnds,    // pending until its pipe is aborted
  kEndOfFile,    // fails with ERROR_HANDLE_EOF
  kFails,        // fails with ERROR_GEN_FAILURE
};

struct WinUsbAnswers {
  bool initializeFails = false;
  // The product string descriptor (type 3, index 2, language 0x0409).
  std::uint8_t descriptor[128] = {};
  std::uint32_t descriptorSize = 0;
  // When not 0, the length the descriptor call reports, whatever it copied.
  std::uint32_t claimedLength = 0;
  PipeAnswer read = PipeAnswer::kAtOnce;
  std::uint8_t readData[64] = {};
  std::uint32_t readSize = 0;
  PipeAnswer write = PipeAnswer::kAtOnce;
};

struct D2xxAnswers {
  char description[64] = "KordUSB for Norvalis";  // the one device present
  // The device's receive queue; written bytes come back into it.
  std::uint8_t queue[256] = {};
  std::uint32_t queued = 0;
};

// The board that the port I/O library double (inpout32.dll) carries, and
// what reached it through the library's two entries.
struct InpOutRecord {
  // Profile lines of the board; empty: a healthy Tolva on a parallel port at
  // base 888. A fresh board is made at the first access after each load.
  char profile[256] = {};
  bool profileRefused = false;
  std::uint32_t accesses = 0;  // register reads and writes
  // Accesses at addresses that are none of the port's four registers, and
  // the first such address.
  std::uint32_t strayAccesses = 0;
  std::uint16_t strayAddress = 0;
  // The port's control and extended control registers after the last access.
  std::uint8_t control = 0;
  std::uint8_t extendedControl = 0;
  // The bytes the board took, in order.
  std::uint8_t received[256] = {};
  std::uint32_t receivedSize = 0;
};

struct DoubleState {
  WinUsbAnswers winUsb;
  D2xxAnswers d2xx;
  InpOutRecord inpOut;
  // The calls made on the doubles, one a line, as "Name(arguments)".
  char calls[4096] = {};
  std::uint32_t callsSize = 0;
  // The bytes written to the WinUSB output pipe.
  std::uint8_t written[64] = {};
  std::uint32_t writtenSize = 0;
  // Requests left running, by direction (in, out), until their pipe is aborted.
  OVERLAPPED* running[2] = {};
};

inline constexpr const char* kDoubleStateExport = "TolvaDoubleState";
using DoubleStateAccess = DoubleState* (*)();

}  // namespace tolva::testing
