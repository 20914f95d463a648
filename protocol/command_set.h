#pragma once

// The commands the test bench sends once a board is identified. A command
// set is handed out only by the owner of the board's powered state
// (BoardPower), so every command that can power the board is known to it.

#include <cstdint>

#include "link/link_facade.h"

namespace tolva::protocol {

// Programmer pins and modes the tests use.
inline constexpr std::uint8_t kXVppPin = 11;
inline constexpr std::uint8_t kXVccPin = 14;
inline constexpr std::uint8_t kX1Pin = 39;
inline constexpr std::uint8_t kModeLow = 2;  // output low; a switch off
inline constexpr std::uint8_t kModeHigh = 3;
inline constexpr std::uint8_t kModeXVccOn = 4;
inline constexpr std::uint8_t kModeXVppOn = 5;

class BoardPower;

class CommandSet {
 public:
  CommandSet(const CommandSet&) = delete;
  CommandSet& operator=(const CommandSet&) = delete;

  // Send the supply's code and flush, so everything queued before leaves too.
  void SetVcc(double Volts);
  void SetVpp(double Volts);
  // Queued only: they leave with the next flush or read.
  void SetPinMode(std::uint8_t Pin, std::uint8_t Mode);
  void ResetPins();
  // True when the board answers a byte other than 0.
  bool ReadPinLevel(std::uint8_t Pin);
  // Sends what is queued now.
  void Flush();
  // Where something may be on and the link is sound: the idle command, flushed.
  void Idle();
  // A command or a read got no answer, or the link is not open.
  bool LinkFault() { return link_.Link().LinkFault(); }

  // Something on the board may be on: a supply, a switch or a signal was
  // set since the idle command last reached the board.
  bool Powered() const { return powered_; }

 private:
  friend class BoardPower;
  explicit CommandSet(link::LinkFacade& link) : link_(link) {}

  void SendCode(std::uint8_t command, std::uint16_t code);
  void NotePowering();
  // After the queue left: an idle command that left cleanly, with nothing
  // set after it, turned everything off.
  void NoteSent();
  void Forget() { powered_ = idleQueued_ = false; }

  link::LinkFacade& link_;
  bool powered_ = false;
  bool idleQueued_ = false;
};

}  // namespace tolva::protocol
