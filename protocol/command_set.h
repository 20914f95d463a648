#pragma once

// The commands the test bench sends once a board is identified.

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

class CommandSet {
 public:
  explicit CommandSet(link::LinkFacade& link) : link_(link) {}

  // Send the supply's code and flush, so everything queued before leaves too.
  void SetVcc(double Volts);
  void SetVpp(double Volts);
  // Queued only: they leave with the next flush or read.
  void SetPinMode(std::uint8_t Pin, std::uint8_t Mode);
  void ResetPins();
  // True when the board answers a byte other than 0.
  bool ReadPinLevel(std::uint8_t Pin);
  // Sends what is queued now.
  void Flush() { link_.FlushOutput(); }
  // A command or a read got no answer, or the link is not open.
  bool LinkFault() { return link_.Link().LinkFault(); }

 private:
  void SendCode(std::uint8_t command, std::uint16_t code);
  link::LinkFacade& link_;
};

}  // namespace tolva::protocol
