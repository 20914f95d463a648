#pragma once

// Input X1 as a probe: a sweep drives the thirteen logic signals through the
// probe's patterns, reads X1 after each step, and names what the wire on X1
// touches. A finding is given only when two sweeps in a row read alike.
// Supplies and switches are never touched; every signal is left low after a
// sweep, and the owner of the powered state (BoardPower) sends the idle
// command on every way out.

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "protocol/command_set.h"
#include "protocol/probe_patterns.h"

namespace tolva::protocol {

// How often a live probe looks: between looks every signal is low, so two
// outputs wired together fight for a small part of the time.
inline constexpr std::chrono::milliseconds kProbeLookPeriod{200};

// Sweeps read before the probe gives up on two agreeing and says the point is unsteady.
inline constexpr int kMostSweepsPerLook = 6;

class X1Probe {
 public:
  explicit X1Probe(CommandSet& commands) : commands_(commands) {}

  // One sweep, ending with every signal low; nothing when the link failed.
  std::optional<ProbeReadings> Sweep();
  // Sweeps until two in a row agree and decodes them; nothing when the link failed.
  // A pair found is driven together from then on.
  std::optional<ProbeFinding> Look();
  // The signal pairs found wired together so far.
  const std::vector<std::pair<int, int>>& Together() const { return together_; }

 private:
  // Sends the modes of the signals whose level changes (all of them the first time).
  void Drive(SignalLevels levels);

  CommandSet& commands_;
  std::optional<SignalLevels> driven_;
  std::vector<std::pair<int, int>> together_;
};

}  // namespace tolva::protocol
