#include "cli/run_command.h"

#include <atomic>
#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>

#include "cli/cli_connection.h"
#include "cli/commands.h"
#include "cli/holding.h"
#include "cli/json_line.h"
#include "cli/line_bench_view.h"
#include "cli/meter_command.h"
#include "host/meter_opening.h"
#include "protocol/test_signals.h"
#include "sim/board_voltages.h"

namespace tolva::cli {

namespace {

using protocol::TestPage;

// The decimal separator of the user's locale, as the window shows numbers.
char UserDecimalSeparator() {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  const char separator = point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
  std::setlocale(LC_NUMERIC, previous.c_str());
  return separator;
}

// What the user does in the window once the test runs.
void WorkTheControls(protocol::TestBench& bench, const RunRequest& request) {
  switch (request.page) {
    case TestPage::kXVcc:
      if (request.switchOn) bench.XVccButtonClick(true, request.volts);
      break;
    case TestPage::kXVpp:
      if (request.switchOn) bench.XVppButtonClick(true);
      break;
    case TestPage::kPins:
      bench.PinNameComboBoxChange(request.signal);
      if (request.levelTag != 0) bench.PinStateButtonClick(request.levelTag);
      break;
    default:
      break;
  }
}

protocol::SpinValues ChosenValues(const RunRequest& request) {
  protocol::SpinValues values;
  if (request.page == TestPage::kVcc) values.vcc1 = request.volts;
  if (request.page == TestPage::kVpp) values.vpp2 = request.volts;
  if (request.page == TestPage::kXVcc) values.vcc3 = request.volts;
  if (request.page == TestPage::kXVpp) values.vpp4 = request.volts;
  return values;
}

// The point a hand holds the test bed's meter on during a run: the output
// the test sets; none for input X1.
std::string MeasuredPoint(const RunRequest& request) {
  switch (request.page) {
    case TestPage::kVcc:
      return "TP1";
    case TestPage::kVpp:
      return "TP11";
    case TestPage::kXVcc:
      return "TP7";
    case TestPage::kXVpp:
      return "TP12";
    case TestPage::kPins:
      if (request.signal < 0 ||
          static_cast<std::size_t>(request.signal) >= protocol::kSignalContacts.size()) {
        return {};
      }
      return "X2:" +
             std::to_string(protocol::kSignalContacts[static_cast<std::size_t>(request.signal)].x2);
    case TestPage::kX1:
      break;
  }
  return {};
}

// Held until the end; with a meter, its latest reading once a second beside
// what was set. A meter that fails is said once; the test runs on.
// `aim` tells the test bed's meter what it reads now.
void HoldWithMeter(host::LoopTimers& timers, const RunRequest& request, platform::BenchMeter* meter,
                   const std::function<void()>& aim, const std::function<bool()>& lost) {
  const HoldingEnd end(request.seconds);
  if (meter == nullptr) {
    end.RunTimersUntil(timers, HoldingEnd::Clock::time_point::max(), lost);
    return;
  }
  bool failureTold = false;
  auto shown = HoldingEnd::Clock::now();
  // The test bed's meter follows the board within a fifth of a second; the
  // reading is printed once a second.
  while (
      end.RunTimersUntil(timers, HoldingEnd::Clock::now() + std::chrono::milliseconds(200), lost)) {
    aim();
    if (HoldingEnd::Clock::now() - shown < std::chrono::seconds(1)) continue;
    shown = HoldingEnd::Clock::now();
    if (const std::string failure = meter->Failure(); !failure.empty()) {
      if (!failureTold) std::fprintf(stderr, "tolva-duzere-cli: meter: %s\n", failure.c_str());
      failureTold = true;
      continue;
    }
    const auto readings = meter->Take();
    if (readings.empty()) continue;
    if (request.json) {
      PrintJsonLine("{\"meter\":" + ReadingJson(readings.back()) + "}");
    } else {
      std::printf("meter: %s\n", ReadingText(readings.back()).c_str());
    }
    std::fflush(stdout);
  }
}

// The test run as the window runs it, held until the time is up, the input
// ends or the run is interrupted, then stopped.
void RunTest(CliConnection& connection, host::LoopTimers& timers, const RunRequest& request,
             platform::BenchMeter* meter, const std::function<void()>& aim) {
  LineBenchView view(timers, UserDecimalSeparator(), request.json);
  protocol::TestBench bench(connection.Commands(), view);
  view.Attach(bench);
  // The window's starting texts, then the user's value in the spin edit.
  const protocol::SpinValues start;
  bench.VccEditChange(start.vcc1);
  bench.VppEditChange(start.vpp2);
  view.StartPrinting();
  const protocol::SpinValues values = ChosenValues(request);
  const bool vccPage = request.page == TestPage::kVcc || request.page == TestPage::kXVcc;
  const bool vppPage = request.page == TestPage::kVpp || request.page == TestPage::kXVpp;
  if (vccPage && request.volts != start.vcc1) bench.VccEditChange(request.volts);
  if (vppPage && request.volts != start.vpp2) bench.VppEditChange(request.volts);

  view.SetRunning(true);
  bench.ActionRunExecute(static_cast<int>(request.page), values);
  if (!view.Lost()) WorkTheControls(bench, request);
  std::fflush(stdout);
  if (!view.Lost()) HoldWithMeter(timers, request, meter, aim, [&] { return view.Lost(); });
  // As the window's stop action: the timers stopped, the idle command sent and flushed.
  if (!view.Lost()) bench.ActionStopExecute();
  view.SetRunning(false);
}

}  // namespace

// The meter is opened before the board is: a run it cannot read is not begun.
// The test bed's meter reads the virtual board at the test's output.
int Run(host::LinkStack& stack, host::LoopTimers& timers, const RunRequest& request) {
  std::optional<host::OpenedMeter> meter;
  auto aimed = std::make_shared<std::atomic<double>>(0.0);
  const auto aim = [aimed, board = stack.VirtualBoard(), point = MeasuredPoint(request)] {
    if (board != nullptr && !point.empty()) aimed->store(sim::PointVolts(*board, point));
  };
  if (!request.meterName.empty()) {
    std::string error;
    meter = host::OpenMeter(
        request.meterName, [aimed] { return aimed->load(); }, error);
    if (!meter) {
      std::fprintf(stderr, "tolva-duzere-cli: cannot read the meter: %s\n", error.c_str());
      return kExitUsage;
    }
  }
  return HoldConnected(stack, request.port, request.json, [&](CliConnection& connection) {
    RunTest(connection, timers, request, meter ? meter->meter.get() : nullptr, aim);
  });
}

}  // namespace tolva::cli
