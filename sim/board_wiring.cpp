/*
 * Works out the level input X1 sees through a probe wire on the virtual board. WirePoint picks the
 * point the wire touches at a given read, from a scripted list of positions or from a walk over
 * every signal contact. DrivenLevel maps that point, after opens and swaps, to a signal, gathers
 * its bridged net, and combines the stuck faults and the pin modes of the net's signals into one
 * level. WireLevel adds X1's pull-up. A signal is an index into both kSignalContacts and
 * kTestSignals, so the two tables must list signals in the same order.
 */
#include "sim/board_wiring.h"

#include <algorithm>
#include <charconv>

#include "protocol/test_signals.h"

namespace tolva::sim {

namespace {

constexpr std::uint8_t kModeLow = 2;
constexpr std::uint8_t kModeHigh = 3;
// The ground contact of connector X2, which the X1 instructions use.
constexpr std::string_view kGroundContact = "X2:10";

// Accepts only the prefix followed by a number from 1 to 40 with nothing after it: "X2:17" gives
// 17 for "X2:", while "X2:0", "X2:17a" or "X1:17" give nothing.
std::optional<int> ContactNumber(std::string_view point, std::string_view prefix) {
  if (point.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = point.substr(prefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1 || number > 40) {
    return std::nullopt;
  }
  return number;
}

// The signal whose contact the point is; nothing for another point.
std::optional<int> SignalAt(std::string_view point) {
  for (std::size_t s = 0; s < protocol::kSignalContacts.size(); ++s) {
    const auto& c = protocol::kSignalContacts[s];
    // A table contact of 0 never matches, since ContactNumber returns only 1 to 40; if two signals
    // share a contact, the first one listed wins.
    if (ContactNumber(point, "X1:") == c.x1 || ContactNumber(point, "X2:") == c.x2 ||
        ContactNumber(point, "CPU:") == c.processor) {
      return static_cast<int>(s);
    }
  }
  return std::nullopt;
}

bool Contains(const std::vector<int>& signals, int signal) {
  return std::find(signals.begin(), signals.end(), signal) != signals.end();
}

// The signal and every signal bridged to it, directly or through others.
std::vector<int> Net(const BoardWiring& wiring, int signal) {
  // The net grows while it is scanned, which closes it over chains of bridges: bridges (1,2) and
  // (2,5), starting from 5, give {5, 2}, then {5, 2, 1}.
  std::vector<int> net{signal};
  for (std::size_t i = 0; i < net.size(); ++i) {
    for (const auto& [a, b] : wiring.bridged) {
      if (a == net[i] && !Contains(net, b)) net.push_back(b);
      if (b == net[i] && !Contains(net, a)) net.push_back(a);
    }
  }
  return net;
}

std::string Carried(const BoardWiring& wiring, const std::string& point) {
  // Only the first pair that names the point applies; a point in no pair carries its own signal.
  for (const auto& [a, b] : wiring.swapped) {
    if (point == a) return b;
    if (point == b) return a;
  }
  return point;
}

// Every contact of every signal: connector X2, then X1, then the
// processor, the order in which the program's wiring check asks for them.
std::vector<std::string> WalkedPoints() {
  std::vector<std::string> points;
  for (const auto& [prefix, field] : {std::pair{"X2:", &protocol::SignalContacts::x2},
                                      std::pair{"X1:", &protocol::SignalContacts::x1},
                                      std::pair{"CPU:", &protocol::SignalContacts::processor}}) {
    for (const auto& contacts : protocol::kSignalContacts) {
      // A contact numbered 0 is skipped, so a signal without that contact adds no point to the
      // walk.
      if (contacts.*field != 0) points.push_back(prefix + std::to_string(contacts.*field));
    }
  }
  return points;
}

}  // namespace

bool IsBoardPoint(std::string_view point) {
  return point == "none" || point == "gnd" || point == "vcc" ||
         ContactNumber(point, "X1:").has_value() || ContactNumber(point, "X2:").has_value() ||
         ContactNumber(point, "CPU:").has_value();
}

std::optional<int> SignalByName(std::string_view name) {
  for (std::size_t s = 0; s < protocol::kTestSignals.size(); ++s) {
    if (protocol::kTestSignals[s].name == name) return static_cast<int>(s);
  }
  return std::nullopt;
}

std::string WirePoint(const BoardWiring& wiring, std::uint32_t read) {
  if (wiring.walkReads != 0) {
    // Built once, on the first walk, and shared by every board from then on.
    static const std::vector<std::string> walked = WalkedPoints();
    // With walkReads 3, reads 0 to 2 touch walked[0], reads 3 to 5 touch nothing while the wire is
    // lifted, and reads 6 to 8 touch walked[1]; from position 2 × walked.size() on, the wire
    // touches nothing.
    const std::uint32_t position = read / wiring.walkReads;
    if (position % 2 != 0 || position / 2 >= walked.size()) return "none";
    return walked[position / 2];
  }
  std::string point = "none";
  // The last entry in list order whose fromRead has been reached wins, so entries are not sorted
  // here.
  for (const auto& position : wiring.x1Wire) {
    if (position.fromRead <= read) point = position.point;
  }
  return point;
}

std::optional<bool> DrivenLevel(const BoardWiring& wiring, const std::string& point,
                                const std::array<std::uint8_t, 40>& pinModes) {
  // Ground and supply points are settled before open or swapped contacts are looked at.
  if (point == "gnd" || point == kGroundContact) return false;
  if (point == "vcc") return true;
  if (std::find(wiring.open.begin(), wiring.open.end(), point) != wiring.open.end()) {
    return std::nullopt;
  }
  const auto signal = SignalAt(Carried(wiring, point));
  if (!signal) return std::nullopt;
  bool low = false;
  bool high = false;
  // A stuck fault on any signal of the net overrides every drive; the first stuck signal met in
  // net order decides.
  for (const int s : Net(wiring, *signal)) {
    if (Contains(wiring.stuckLow, s)) return false;
    if (Contains(wiring.stuckHigh, s)) return true;
    const std::uint8_t mode = pinModes[protocol::kTestSignals[static_cast<std::size_t>(s)].pin];
    low = low || mode == kModeLow;
    high = high || mode == kModeHigh;
  }
  // Outputs driven both ways on one net settle to fightHigh; with no drive at all the point
  // floats.
  if (low && high) return wiring.fightHigh;
  if (!low && !high) return std::nullopt;
  return high;
}

bool WireLevel(const BoardWiring& wiring, const std::string& point,
               const std::array<std::uint8_t, 40>& pinModes) {
  // X1's pull-up: a point nothing drives reads high.
  return DrivenLevel(wiring, point, pinModes).value_or(true);
}

}  // namespace tolva::sim
