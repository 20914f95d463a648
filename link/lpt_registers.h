#pragma once

// What the parallel-port handshake drives and watches: the registers, the
// board's two status bits, the two extended-control values, and its waits.

#include <cstdint>

#include "platform/parallel_port_registers.h"

namespace tolva::link {

using platform::kLptControl;
using platform::kLptData;
using platform::kLptExtendedControl;
using platform::kLptStatus;

inline constexpr std::uint8_t kStatusAcknowledge = 0x80;  // bit 7: the board's answer
inline constexpr std::uint8_t kStatusRequest = 0x20;      // bit 5: the board's request

inline constexpr std::uint8_t kEcrByteMode = 0x2D;      // mode 001, bidirectional
inline constexpr std::uint8_t kEcrStandardMode = 0x0D;  // mode 000

// The highest base whose extended-control register still has a 16-bit address.
inline constexpr std::uint32_t kLptHighestBase = 0xFFFF - kLptExtendedControl;

inline constexpr std::uint32_t kLptPollCount = 100;
inline constexpr std::uint32_t kLptPollPauseMs = 10;
inline constexpr std::uint32_t kLptSettleMs = 1000;
inline constexpr std::uint32_t kLptWaitLimitMs = 10000;

}  // namespace tolva::link
