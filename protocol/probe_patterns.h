#pragma once

// The patterns the X1 probe drives the thirteen logic signals in, and what
// the levels X1 reads after each step say about the point the wire touches.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolva::protocol {

inline constexpr std::size_t kProbeSteps = 12;
inline constexpr std::size_t kProbeSignals = 13;

// Bit t: X1 read high after step t of a sweep.
using ProbeReadings = std::uint16_t;
// Bit s: signal s (of kTestSignals) driven high.
using SignalLevels = std::uint16_t;

struct ProbeFinding {
  enum class Kind {
    kSignal,    // one signal: `first`
    kPair,      // two signals wired together: `first` and `second`
    kLow,       // low at every step: a point held low (ground, a signal stuck low)
    kHigh,      // high at every step: nothing drives it (open), or it is held high
    kUnknown,   // a sequence no wiring of one or two signals gives
    kUnsteady,  // the sweeps did not agree: the wire moved, or a poor contact
  };
  Kind kind = Kind::kUnknown;
  int first = -1;
  int second = -1;

  friend bool operator==(const ProbeFinding&, const ProbeFinding&) = default;
};

// Signal s's level at step t of the pattern.
bool PatternLevel(std::size_t signal, std::size_t step);

// The signal levels of a step. The pairs in `together` are known to be wired
// to each other: both are driven to the level they would read together, so
// the two outputs are never driven against each other again.
SignalLevels StepLevels(std::size_t step, const std::vector<std::pair<int, int>>& together);

// What X1 reads at a point with this finding; outputs driven against each
// other read as `contentionHigh` says.
ProbeReadings ReadingsAt(const ProbeFinding& finding, bool contentionHigh);

// The finding a sweep's readings name; kUnknown for a sequence none gives.
ProbeFinding DecodeSweep(ProbeReadings readings);

// The finding in words of the interface language.
std::string ProbeFindingText(const ProbeFinding& finding);

// What the probe says once it found two signals wired together, in the
// interface language: "Сигналы D0 и D1 соединены: проверьте пайку".
std::string ConnectedPairText(int first, int second);

// The steps of a sweep at which the two signals are driven apart.
std::size_t StepsApart(int first, int second);

}  // namespace tolva::protocol
