/*
 * Uses input X1 as a probe: each sweep drives the signals through kProbeSteps levels from
 * StepLevels, reads X1 after each step into one bit per step, and ends with every signal low. Look
 * repeats sweeps until two in a row agree, decodes them, and remembers each new pair found, which
 * later sweeps pass to StepLevels. Drive keeps the levels last sent so only changed signals get
 * new modes.
 */
#include "protocol/x1_probe.h"

#include <algorithm>

#include "protocol/test_signals.h"

namespace tolva::protocol {

void X1Probe::Drive(SignalLevels levels) {
  for (std::size_t s = 0; s < kProbeSignals; ++s) {
    const SignalLevels bit = static_cast<SignalLevels>(1u << s);
    // A signal whose bit matches what was last driven is skipped; before the first drive every
    // signal is sent.
    if (driven_ && ((*driven_ ^ levels) & bit) == 0) continue;
    commands_.SetPinMode(kTestSignals[s].pin, (levels & bit) != 0 ? kModeHigh : kModeLow);
  }
  driven_ = levels;
}

// Each step's modes leave with the read that follows them (one transfer each
// way), so outputs driven apart stay so only for the time of that read.
std::optional<ProbeReadings> X1Probe::Sweep() {
  ProbeReadings readings = 0;
  for (std::size_t step = 0; step < kProbeSteps; ++step) {
    Drive(StepLevels(step, together_));
    const bool high = commands_.ReadPinLevel(kX1Pin);
    if (commands_.LinkFault()) return std::nullopt;
    // Bit `step` holds X1 after that step: high after steps 0 and 2 only gives 0b101.
    if (high) readings = static_cast<ProbeReadings>(readings | (1u << step));
  }
  Drive(0);
  // Flush sends the final low modes, which no read follows to carry them.
  commands_.Flush();
  if (commands_.LinkFault()) return std::nullopt;
  return readings;
}

std::optional<ProbeFinding> X1Probe::Look() {
  std::optional<ProbeReadings> previous;
  for (int sweep = 0; sweep < kMostSweepsPerLook; ++sweep) {
    const auto readings = Sweep();
    if (!readings) return std::nullopt;
    // The first sweep never matches, as previous starts empty, so six sweeps allow five
    // comparisons before the point is called unsteady.
    if (previous == readings) {
      const ProbeFinding finding = DecodeSweep(*readings);
      const std::pair pair{finding.first, finding.second};
      if (finding.kind == ProbeFinding::Kind::kPair &&
          std::find(together_.begin(), together_.end(), pair) == together_.end()) {
        together_.push_back(pair);
      }
      return finding;
    }
    previous = readings;
  }
  return ProbeFinding{ProbeFinding::Kind::kUnsteady};
}

}  // namespace tolva::protocol
