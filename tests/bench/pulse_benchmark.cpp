// Pulse mode of the logic-signal test, in the shown window against the
// virtual board: how many ticks per second arrive against the 100 asked for,
// how far the intervals between pin commands stray from 10 ms, how much
// processor time the program takes per second meanwhile (1.0 is a whole
// core), and how often the window repaints.
//
//   xvfb-run -a tolva_pulse_benchmark      # the window painted on an X server
// Without a display it uses the offscreen platform, unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "bench/window_benchmark.h"
#include "gui/window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times every pin command that reaches the board.
class PinCommandClock final : public tolva::link::TransferTrace {
 public:
  void Transfer(tolva::link::TransferDirection direction,
                std::span<const std::uint8_t> bytes) override {
    if (direction == tolva::link::TransferDirection::kToBoard && !bytes.empty() &&
        bytes[0] == 0x43) {
      times.push_back(Clock::now());
    }
  }
  std::vector<Clock::time_point> times;
};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

void PulseTicks(benchmark::State& state) {
  constexpr int kTicks = 1200;
  for (auto _ : state) {
    tolva::testing::Bench bench;
    bench.AttachVirtualBoard();
    auto& window = bench.Open();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was not shown");
    tolva::testing::Action(window, "ActionConnect")->trigger();
    tolva::testing::Find<QListWidget>(window, "TestListBox")->setCurrentRow(4);
    tolva::testing::Action(window, "ActionRun")->trigger();
    tolva::testing::Find<QComboBox>(window, "PinNameComboBox")->setCurrentIndex(0);
    QTest::qWait(200);  // the first paints are over
    PinCommandClock clock;
    tolva::testing::PaintCounter paintCounter;
    QApplication::instance()->installEventFilter(&paintCounter);
    bench.link->SetTrace(&clock);
    tolva::testing::Find<QRadioButton>(window, "PinStatePalseButton")->click();
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = Clock::now();
    while (clock.times.size() < kTicks + 1)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    bench.link->SetTrace(nullptr);
    QApplication::instance()->removeEventFilter(&paintCounter);

    std::vector<double> jitter;
    for (std::size_t i = 1; i < clock.times.size(); ++i) {
      const double ms =
          std::chrono::duration<double, std::milli>(clock.times[i] - clock.times[i - 1]).count();
      jitter.push_back(std::abs(ms - 10.0));
    }
    const double seconds =
        std::chrono::duration<double>(clock.times.back() - clock.times.front()).count();
    state.counters["ticks"] = static_cast<double>(jitter.size());
    state.counters["ticks_per_second"] = static_cast<double>(jitter.size()) / seconds;
    state.counters["median_jitter_ms"] = Percentile(jitter, 0.5);
    state.counters["p99_jitter_ms"] = Percentile(jitter, 0.99);
    state.counters["cpu_per_second"] = cpuSeconds / wallSeconds;
    state.counters["paints_per_second"] = static_cast<double>(paintCounter.paints) / wallSeconds;
    state.SetLabel(QGuiApplication::platformName().toStdString());
  }
}
BENCHMARK(PulseTicks)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
