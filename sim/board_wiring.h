#pragma once

// The board's wiring as the virtual board models it for input X1 used as a
// probe: which point the wire from X1 touches (and from which read of X1 on),
// and the builder's faults: points open, points swapped, signals bridged or
// stuck. X1 is resolved from the levels the thirteen signals are driven to.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolva::sim {

// A point on the board: "X1:3", "X2:6" (connector contacts), "CPU:17" (a
// processor pin), or "none" (the wire touches nothing), "gnd", "vcc".
bool IsBoardPoint(std::string_view point);
// A signal of the pin test by its name ("MISO", "D2/X2"); its index.
std::optional<int> SignalByName(std::string_view name);

struct WirePosition {
  std::string point;
  std::uint32_t fromRead = 0;  // from this read of X1 on (counting from 0)

  friend bool operator==(const WirePosition&, const WirePosition&) = default;
};

struct BoardWiring {
  std::vector<WirePosition> x1Wire;  // empty: no wire; X1 is the profile's level
  // Not 0: a hand walks the wire over every contact of every signal in the
  // wiring check's order, this many reads of X1 on each, lifted as long
  // between, and the wire then rests on nothing.
  std::uint32_t walkReads = 0;
  std::vector<std::string> open;                             // points not connected to their signal
  std::vector<std::pair<std::string, std::string>> swapped;  // each carries the other's signal
  std::vector<std::pair<int, int>> bridged;                  // signals wired together everywhere
  std::vector<int> stuckLow;
  std::vector<int> stuckHigh;
  bool fightHigh = false;                   // two outputs driven apart read high at X1 (else low)
  std::vector<std::uint32_t> flippedReads;  // these reads of X1 come out inverted (noise)

  friend bool operator==(const BoardWiring&, const BoardWiring&) = default;
};

// The point the wire touches at this read of X1 ("none" for no wire).
std::string WirePoint(const BoardWiring& wiring, std::uint32_t read);

// The level the signals drive at `point` (2 low, 3 high, anything else not
// driven), with the wiring's faults; nothing when nothing drives it (an
// open contact, a signal not driven, a point of no signal).
std::optional<bool> DrivenLevel(const BoardWiring& wiring, const std::string& point,
                                const std::array<std::uint8_t, 40>& pinModes);

// X1's level with the wire at `point`, the signals' pins in these modes
// (2 low, 3 high, anything else not driven). X1 has a pull-up: a point
// nothing drives reads high.
bool WireLevel(const BoardWiring& wiring, const std::string& point,
               const std::array<std::uint8_t, 40>& pinModes);

}  // namespace tolva::sim
