#pragma once

// The thirteen logic signals of the pin test, in the order the user picks
// them, with the programmer pin each drives.

#include <array>
#include <cstdint>
#include <string_view>

namespace tolva::protocol {

struct TestSignal {
  std::string_view name;  // as the list shows it after "Сигнал "
  std::uint8_t pin;
};

inline constexpr std::array<TestSignal, 13> kTestSignals{{
    {"TXD", 12},
    {"MOSI/RXD", 13},
    {"MISO", 16},
    {"SCK", 17},
    {"OSC", 18},
    {"D0", 26},
    {"D1", 27},
    {"D2/X2", 24},
    {"D3", 25},
    {"D4", 22},
    {"D5", 23},
    {"D6", 20},
    {"D7", 21},
}};

}  // namespace tolva::protocol
