// The guided check reading the test bed's meter, in the shown window
// against the virtual board: the meter's readings a second as the window
// gets them, the processor time of the window's thread per second while
// the live reading and its strip follow them (1.0 is a whole core; the goal
// is under 0.02), the whole program's (with the meter's own session and the
// test bed's meter, both in this process), and how often the window paints.
// The meter is noisy past its settling band, so the step stays on screen.
// The same window at the same step without a meter is measured beside it.
//
//   xvfb-run -a tolva_meter_window_benchmark   # the window painted on an X server
// Without a display it uses the offscreen platform, unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <ctime>

#include "app/guided_check_dialog.h"
#include "app/meter_feed.h"
#include "bench/window_benchmark.h"
#include "gui/window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Argument 1: the meter is read; 0: the same window and step without a
// meter, for what the window costs by itself.
void GuidedCheckWithMeter(benchmark::State& state) {
  constexpr auto kMeasured = std::chrono::seconds(10);
  const bool withMeter = state.range(0) != 0;
  for (auto _ : state) {
    tolva::testing::Bench bench;
    bench.AttachVirtualBoard();
    const QTemporaryDir reports;
    tolva::app::WindowServices services;
    services.chooseReportPath = [&reports](const QString&) {
      return reports.filePath(QStringLiteral("report.html"));
    };
    auto& window = bench.Open(services);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was not shown");
    tolva::testing::Action(window, "ActionConnect")->trigger();
    auto* feed = window.findChild<tolva::app::MeterFeed*>();
    QString error;
    if (withMeter && !feed->Open(QStringLiteral("virtual:noise=0.5"), error)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    tolva::testing::Action(window, "ActionGuidedCheck")->trigger();
    auto* dialog = window.findChild<tolva::app::GuidedCheckDialog*>();
    dialog->findChild<QPushButton*>("StartButton")->click();
    if (!QTest::qWaitForWindowExposed(dialog)) state.SkipWithError("the check was not shown");
    long readings = 0;
    QObject::connect(feed, &tolva::app::MeterFeed::ReadingsCame,
                     [&readings](const auto& came) { readings += static_cast<long>(came.size()); });
    QTest::qWait(500);  // the first paints are over
    readings = 0;
    tolva::testing::PaintCounter paints;
    QApplication::instance()->installEventFilter(&paints);
    const double threadStart = ThreadCpuSeconds();
    const std::clock_t processStart = std::clock();
    const auto wallStart = Clock::now();
    QEventLoop loop;  // the window's own loop, as the program runs it
    QTimer::singleShot(kMeasured, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    state.counters["window_cpu_per_second"] = (ThreadCpuSeconds() - threadStart) / wall;
    state.counters["process_cpu_per_second"] =
        static_cast<double>(std::clock() - processStart) / CLOCKS_PER_SEC / wall;
    state.counters["readings_per_second"] = static_cast<double>(readings) / wall;
    state.counters["paints_per_second"] = static_cast<double>(paints.paints) / wall;
    QApplication::instance()->removeEventFilter(&paints);
    if (dialog->Finished() || dialog->CurrentStep() != &tolva::protocol::BringUpSteps()[0]) {
      state.SkipWithError("a noisy meter settled");
    }
    dialog->StopButtonClick();
    state.SetLabel(QGuiApplication::platformName().toStdString());
  }
}
BENCHMARK(GuidedCheckWithMeter)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
