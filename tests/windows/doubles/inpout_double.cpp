// A stand-in for the port I/O library inpout32.dll that carries the virtual
// Tolva board on a parallel port: Out32 and Inp32 reach the registers of the
// board's port as they would reach a real port's. The board is the one the
// test program's state describes, made at the first access after each load,
// so every load powers up a fresh board; what reaches it is recorded in that
// state, which outlives the library. Without the state no board is attached:
// writes go nowhere and reads give all lines high. Built once complete, and
// once each without Out32 (TOLVA_DOUBLE_WITHOUT_OUT32) and without Inp32
// (TOLVA_DOUBLE_WITHOUT_INP32).

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "sim/board_profile.h"
#include "sim/virtual_board.h"
#include "sim/virtual_parallel_port.h"
#include "tests/windows/doubles/double_calls.h"

namespace {

using tolva::testing::InpOutRecord;

constexpr std::uint16_t kNoPort = 0xFF;

struct Board {
  explicit Board(tolva::sim::BoardProfile profile)
      : board(std::move(profile)), port(board, board.Profile().lptBase) {}

  tolva::sim::VirtualBoard board;
  tolva::sim::VirtualParallelPort port;
  std::size_t recorded = 0;  // entries of the board's log already recorded
};

std::unique_ptr<Board> attached;

InpOutRecord* Record() {
  tolva::testing::DoubleState* state = tolva::testing::SharedState();
  return state != nullptr ? &state->inpOut : nullptr;
}

// The board of the record's profile, always on a parallel port; a profile
// that does not parse is noted and gives the healthy board.
Board& BoardOf(InpOutRecord& record) {
  if (attached) return *attached;
  const std::string lines(record.profile, strnlen(record.profile, sizeof record.profile));
  auto parsed = tolva::sim::ParseBoardProfile(lines);
  if (!parsed.profile) {
    record.profileRefused = true;
    parsed.profile = tolva::sim::BoardProfile{};
  }
  parsed.profile->transport = tolva::sim::BoardTransport::kLpt;
  attached = std::make_unique<Board>(std::move(*parsed.profile));
  return *attached;
}

bool IsPortRegister(std::uint16_t address, std::uint16_t base) {
  const auto offset = static_cast<std::uint16_t>(address - base);
  return offset <= 2 || offset == 0x402;
}

void Note(InpOutRecord& record, Board& board, std::uint16_t address) {
  ++record.accesses;
  if (!IsPortRegister(address, board.port.Base()) && record.strayAccesses++ == 0) {
    record.strayAddress = address;
  }
  record.control = board.port.Control();
  record.extendedControl = board.port.ExtendedControl();
  const auto& log = board.board.Log();
  for (; board.recorded < log.size(); ++board.recorded) {
    if (!log[board.recorded].toBoard) continue;
    for (const std::uint8_t byte : log[board.recorded].bytes) {
      if (record.receivedSize < sizeof record.received) {
        record.received[record.receivedSize++] = byte;
      }
    }
  }
}

}  // namespace

extern "C" {

// Tells the tests that the library loaded is this double.
__declspec(dllexport) int WINAPI TolvaDriverDouble() {
  return 1;
}

#if !defined(TOLVA_DOUBLE_WITHOUT_OUT32)
__declspec(dllexport) void WINAPI Out32(short address, short value) {
  InpOutRecord* record = Record();
  if (record == nullptr) return;
  Board& board = BoardOf(*record);
  const auto port = static_cast<std::uint16_t>(address);
  board.port.Out32(port, static_cast<std::uint16_t>(value));
  Note(*record, board, port);
}
#endif

#if !defined(TOLVA_DOUBLE_WITHOUT_INP32)
__declspec(dllexport) short WINAPI Inp32(short address) {
  InpOutRecord* record = Record();
  if (record == nullptr) return kNoPort;
  Board& board = BoardOf(*record);
  const auto port = static_cast<std::uint16_t>(address);
  const std::uint16_t value = board.port.Inp32(port);
  Note(*record, board, port);
  return static_cast<short>(value);
}
#endif

}  // extern "C"
