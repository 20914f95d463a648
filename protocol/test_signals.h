#pragma once

// The thirteen logic signals of the pin test, in the order the user picks
// them, with the programmer pin each drives and the contacts where each can
// be measured. Plain data, which the virtual board's wiring also uses.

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

// A signal's name by its index in kTestSignals; empty for an index that names none.
inline std::string_view SignalName(int signal) {
  if (signal < 0 || signal >= static_cast<int>(kTestSignals.size())) return {};
  return kTestSignals[static_cast<std::size_t>(signal)].name;
}

// Where each logic signal of the pin test can be measured, in the order of
// kTestSignals.
struct SignalContacts {
  int x1;  // 0: not on connector X1
  int x2;
  int processor;
};
inline constexpr std::array<SignalContacts, 13> kSignalContacts{{
    {3, 2, 17},
    {6, 3, 18},
    {5, 6, 21},
    {7, 7, 22},
    {1, 8, 10},
    {0, 17, 4},
    {0, 18, 5},
    {9, 15, 23},
    {0, 16, 24},
    {0, 13, 25},
    {0, 14, 26},
    {0, 11, 27},
    {0, 12, 28},
}};

}  // namespace tolva::protocol
