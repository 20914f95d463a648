#include "cli/run_command.h"

#include <clocale>
#include <cstdio>

#include "cli/cli_connection.h"
#include "cli/holding.h"
#include "cli/line_bench_view.h"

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
  if (!view.Lost()) {
    HoldingEnd(request.seconds).RunTimersUntil(timers, HoldingEnd::Clock::time_point::max(), [&] {
      return view.Lost();
    });
  }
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
