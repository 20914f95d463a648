// The X1 probe against the virtual board over each USB transport, in-process:
// looks (two agreeing sweeps) per second, transfers per sweep, and how long
// two bridged outputs are driven against each other in a sweep.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "protocol/x1_probe.h"
#include "support/board_power_on.h"
#include "support/virtual_link_bench.h"

namespace {

using tolva::sim::BoardTransport;

struct ProbeOnBoard : tolva::testing::VirtualLinkBench {
  explicit ProbeOnBoard(BoardTransport transport) : VirtualLinkBench(Profile(transport)) {}
  static tolva::sim::BoardProfile Profile(BoardTransport transport) {
    tolva::sim::BoardProfile profile;
    profile.transport = transport;
    // The D2XX driver opens the board by the description its chip carries.
    if (transport == BoardTransport::kD2xx) profile.product = "KordUSB for Norvalis";
    profile.wiring.x1Wire = {{"X2:6", 0}};
    return profile;
  }
  tolva::link::LinkFacade facade{link, discovery};
  tolva::testing::BoardPowerOn on{facade};
  tolva::protocol::X1Probe probe{on.commands};
};

// The most steps of a sweep at which any two signals are driven apart.
std::size_t MostStepsApart() {
  std::size_t most = 0;
  for (int a = 0; a < 13; ++a) {
    for (int b = a + 1; b < 13; ++b) most = std::max(most, tolva::protocol::StepsApart(a, b));
  }
  return most;
}

void ProbeLooks(benchmark::State& state) {
  ProbeOnBoard bench(static_cast<BoardTransport>(state.range(0)));
  if (!bench.Open()) state.SkipWithError("the virtual board did not open");
  std::size_t transfers = 0;
  for (auto _ : state) {
    const auto finding = bench.probe.Look();
    if (!finding) state.SkipWithError("the link was lost");
    transfers += bench.board.Log().size();
    bench.board.ClearLog();
  }
  const double looks = static_cast<double>(state.iterations());
  // A look is two sweeps when the wire stays on one point.
  state.counters["looks_per_s"] = benchmark::Counter(looks, benchmark::Counter::kIsRate);
  state.counters["transfers_per_sweep"] = static_cast<double>(transfers) / (2 * looks);
  state.counters["reads_per_sweep"] = static_cast<double>(tolva::protocol::kProbeSteps);
  // Outputs driven apart stay so for one read each: steps apart x time per step.
  state.counters["most_steps_apart"] = static_cast<double>(MostStepsApart());
  state.counters["fight_s_per_sweep"] = benchmark::Counter(
      looks * static_cast<double>(MostStepsApart()) / (2.0 * tolva::protocol::kProbeSteps),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ProbeLooks)
    ->ArgName("transport")
    ->Arg(static_cast<int>(BoardTransport::kWinUsb))
    ->Arg(static_cast<int>(BoardTransport::kMchp))
    ->Arg(static_cast<int>(BoardTransport::kD2xx));

}  // namespace
