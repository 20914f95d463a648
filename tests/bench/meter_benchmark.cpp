// Reading a meter: what judging a reading costs, how many readings a second
// come through libsigrok from the test bed's SCPI meter, and how long after
// the probe comes to rest a step is judged (the settling second, and what
// the reading path adds to it).

#include <benchmark/benchmark.h>

#include <thread>

#include "platform/bench_meter.h"
#include "protocol/meter_settle.h"
#include "sim/scpi_meter.h"

namespace {

using Clock = std::chrono::steady_clock;

const tolva::protocol::BringUpStep& VccStep() {
  return tolva::protocol::BringUpSteps().front();
}

// One reading judged, as the walk judges each that comes.
void BM_SettleOneReading(benchmark::State& state) {
  tolva::protocol::ReadingSettle settle(VccStep());
  tolva::platform::MeterReading reading;
  reading.quantity = tolva::platform::MeterQuantity::kVoltage;
  reading.dc = true;
  reading.digits = 4;
  reading.at = Clock::now();
  double value = 4.9;
  for (auto _ : state) {
    reading.value = value;
    value = value > 5.1 ? 4.9 : value + 0.0001;  // steady within the band, now and then not
    reading.at += std::chrono::milliseconds(5);
    benchmark::DoNotOptimize(settle.Add(reading));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettleOneReading);

// From the meter opened on a probe at rest to the step judged, through the
// real libsigrok and the loopback address; readings a second on the way.
void BM_RestToJudged(benchmark::State& state) {
  tolva::sim::ScpiMeter emulated([] { return 5.0; });
  std::string error;
  auto meter = tolva::platform::OpenBenchMeter(emulated.Address(), error);
  if (!meter) {
    state.SkipWithError(error.c_str());
    return;
  }
  double judgedAfter = 0;
  std::size_t readings = 0;
  double seconds = 0;
  for (auto _ : state) {
    meter->Take();  // the probe comes to rest now
    const auto rest = Clock::now();
    tolva::protocol::ReadingSettle settle(VccStep());
    bool judged = false;
    while (!judged && Clock::now() - rest < std::chrono::seconds(10)) {
      for (const auto& r : meter->Take()) {
        ++readings;
        if (settle.Add(r).kind == tolva::protocol::SettleState::Kind::kJudged) judged = true;
      }
      // The walk looks at the meter every 100 ms.
      if (!judged) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const double took = std::chrono::duration<double>(Clock::now() - rest).count();
    judgedAfter += took;
    seconds += took;
  }
  state.counters["judged_after_s"] =
      benchmark::Counter(judgedAfter / static_cast<double>(state.iterations()));
  state.counters["readings_per_s"] = benchmark::Counter(static_cast<double>(readings) / seconds);
}
BENCHMARK(BM_RestToJudged)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
