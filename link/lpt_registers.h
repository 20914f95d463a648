#pragma once

// The parallel-port registers the handshake drives, relative to the port's
// I/O base, and the bits it watches. Values are raw register values.

#include <cstdint>

namespace tolva::link {

inline constexpr std::uint16_t kLptData = 0;
inline constexpr std::uint16_t kLptStatus = 1;
inline constexpr std::uint16_t kLptControl = 2;
inline constexpr std::uint16_t kLptExtendedControl = 0x402;

inline constexpr std::uint8_t kStatusAcknowledge = 0x80;  // bit 7: the board's answer
inline constexpr std::uint8_t kStatusRequest = 0x20;      // bit 5: the board's request
inline constexpr std::uint8_t kControlDataInput = 0x20;   // bit 5: data lines turned to input

inline constexpr std::uint8_t kEcrByteMode = 0x2D;      // mode 001, bidirectional
inline constexpr std::uint8_t kEcrStandardMode = 0x0D;  // mode 000

// The highest base whose extended-control register still has a 16-bit address.
inline constexpr std::uint32_t kLptHighestBase = 0xFFFF - kLptExtendedControl;

inline constexpr std::uint32_t kLptPollCount = 100;
inline constexpr std::uint32_t kLptPollPauseMs = 10;
inline constexpr std::uint32_t kLptSettleMs = 1000;
inline constexpr std::uint32_t kLptWaitLimitMs = 10000;

}  // namespace tolva::link
