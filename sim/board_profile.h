#pragma once

// What the virtual board is and how it behaves, read from a small text file
// of "key = value" lines. Every key has a default; the defaults give a
// healthy Tolva board over WinUSB.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/usb_drivers.h"
#include "sim/board_wiring.h"

namespace tolva::sim {

enum class BoardTransport { kWinUsb, kMchp, kD2xx, kLpt };

// The notice a Tolva's test firmware answers command 0x01 with (before its final 0).
std::vector<std::uint8_t> TolvaNotice();

struct BoardProfile {
  BoardTransport transport = BoardTransport::kWinUsb;
  std::string product = "Norvalis-Tolva";  // the USB product string; over D2XX the description
  std::string signature = "TVX";
  std::uint8_t hardwareId = 1;
  std::uint16_t firmwareVersion = 0x0102;
  std::uint8_t firmwareBuild = 3;
  std::uint8_t bootVersion = 0x21;
  std::uint8_t status = 0;
  std::uint8_t chipSet = 10;
  std::uint16_t dateA = 0x3A8C;  // packed dates: year - 1997, month, day
  std::uint16_t dateB = 0x3A8C;
  std::vector<std::uint8_t> notice = TolvaNotice();
  std::uint8_t frec = 48;
  std::array<std::uint8_t, 4> reply5{0x00, 0x00, 0x00, 0x00};
  bool x1High = true;
  BoardWiring wiring;   // the wire on X1 and the wiring faults, for the X1 probe
  bool silent = false;  // never answers
  std::optional<std::uint32_t> answerLimit;  // stops answering after this many commands
  // Answers arrive this long after the command that asked for them ...
  std::uint32_t answerDelayMs = 0;
  // ... and at most this many bytes at a time (0: as much as is read).
  std::uint32_t answerChunk = 0;
  // The system refuses to open the board over WinUSB/libusb, saying why.
  platform::OpenRefusal refuseOpen = platform::OpenRefusal::kNone;

  // On a parallel port (transport lpt): the port's I/O base, and its faults.
  std::uint16_t lptBase = 888;
  bool lptReadbackAa = false;                 // the data lines do not turn to input at first
  bool lptBusyAtOpen = false;                 // status bit 7 high before the host's hello
  std::uint32_t lptAnswerPoll = 1;            // the hello answered only at this status read
  bool lptRequestHeld = false;                // status bit 5 high all the time
  std::optional<std::uint32_t> lptRequestAt;  // a request raised at this byte of the link
  bool lptRequestStuck = false;               // a request that serving does not end
  std::optional<std::uint32_t> lptAckLimit;   // no acknowledge after this many bytes

  bool operator==(const BoardProfile&) const = default;
};

struct ProfileResult {
  std::optional<BoardProfile> profile;
  std::string error;  // "line N: ..." when the profile is refused
};

inline constexpr std::size_t kMaxProfileBytes = 64 * 1024;

// Reads a whole profile; any bad line refuses it all, and so does a key
// given twice. A UTF-8 byte-order mark at the start is skipped.
ProfileResult ParseBoardProfile(std::string_view text);
// The file must be a regular file of at most kMaxProfileBytes.
ProfileResult LoadBoardProfile(const std::string& path);

// The profile as text that ParseBoardProfile reads back as the same profile:
// every key in one fixed order, an optional one only when it is set.
// std::nullopt when a value has no such text: a product or signature with a
// line break or blanks at its ends, a signature not of 3 bytes, a number
// outside its key's range.
std::optional<std::string> WriteBoardProfile(const BoardProfile& profile);

}  // namespace tolva::sim
