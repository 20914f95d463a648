#include "cli/run_command.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <thread>

#include "cli/cli_connection.h"
#include "cli/commands.h"
#include "cli/input_end.h"
#include "cli/interrupts.h"
#include "cli/line_bench_view.h"

namespace tolva::cli {

namespace {

using Clock = host::LoopTimers::Clock;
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

// Runs the timers until the time is up or, without a time, the input ends;
// sooner when the link is lost or a signal interrupts the run.
void Hold(host::LoopTimers& timers, std::optional<double> seconds, const LineBenchView& view) {
  const auto end = seconds ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(*seconds))
                           : Clock::time_point::max();
  if (!seconds) WatchInput();
  // The input is looked at every 20 ms at the least, so its end is not missed for long.
  constexpr auto kInputCheck = std::chrono::milliseconds(20);
  for (;;) {
    timers.RunDue();
    const auto now = Clock::now();
    if (now >= end || (!seconds && InputEnded()) || view.Lost() ||
        Interrupts::ExitStatusWhileHolding() != 0) {
      return;
    }
    std::this_thread::sleep_until(std::min({end, timers.NextDue(), now + kInputCheck}));
  }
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

// The test run as the window runs it, held until the time is up, the input
// ends or the run is interrupted, then stopped.
void RunTest(CliConnection& connection, host::LoopTimers& timers, const RunRequest& request) {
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
  if (!view.Lost()) Hold(timers, request.seconds, view);
  // As the window's stop action: the timers stopped, the idle command sent and flushed.
  if (!view.Lost()) bench.ActionStopExecute();
  view.SetRunning(false);
}

}  // namespace

int Run(host::LinkStack& stack, host::LoopTimers& timers, const RunRequest& request) {
  return HoldConnected(stack, request.port, request.json,
                       [&](CliConnection& connection) { RunTest(connection, timers, request); });
}

}  // namespace tolva::cli
