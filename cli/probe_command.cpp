#include "cli/probe_command.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "cli/cli_connection.h"
#include "cli/commands.h"
#include "cli/input_end.h"
#include "cli/interrupts.h"
#include "cli/json_line.h"
#include "cli/run_command.h"
#include "protocol/test_signals.h"
#include "protocol/text_escape.h"
#include "protocol/x1_probe.h"

namespace tolva::cli {

namespace {

using Clock = host::LoopTimers::Clock;
using protocol::ProbeFinding;

// At most five looks a second: between them every signal is low, so two
// outputs that are wired together fight for a small part of the time.
constexpr auto kLookPeriod = std::chrono::milliseconds(200);
constexpr auto kInputCheck = std::chrono::milliseconds(20);

const char* KindName(ProbeFinding::Kind kind) {
  switch (kind) {
    case ProbeFinding::Kind::kSignal:
      return "signal";
    case ProbeFinding::Kind::kPair:
      return "pair";
    case ProbeFinding::Kind::kLow:
      return "low";
    case ProbeFinding::Kind::kHigh:
      return "high";
    case ProbeFinding::Kind::kUnsteady:
      return "unsteady";
    default:
      return "unknown";
  }
}

std::string SignalsJson(const ProbeFinding& f) {
  std::string json = "[";
  for (const int s : {f.first, f.second}) {
    if (s < 0 || s >= static_cast<int>(protocol::kTestSignals.size())) continue;
    if (json.size() > 1) json += ',';
    json +=
        protocol::JsonQuoted(std::string(protocol::kTestSignals[static_cast<std::size_t>(s)].name));
  }
  return json + "]";
}

void PrintFinding(const ProbeFinding& f, bool json) {
  const std::string text = protocol::ProbeFindingText(f);
  if (json) {
    PrintJsonLine("{\"finding\":" + protocol::JsonQuoted(text) + ",\"kind\":" +
                  protocol::JsonQuoted(KindName(f.kind)) + ",\"signals\":" + SignalsJson(f) + "}");
  } else {
    std::printf("x1 probe: %s\n", text.c_str());
  }
  std::fflush(stdout);
}

bool ShouldStop(Clock::time_point end, bool untilInputEnds) {
  return Clock::now() >= end || (untilInputEnds && InputEnded()) ||
         Interrupts::ExitStatusWhileHolding() != 0;
}

// Waits out the rest of a look's period, running the link's timers and
// watching for the end; false when the run is to end.
bool Pause(host::LoopTimers& timers, Clock::time_point until, Clock::time_point end,
           bool untilInputEnds) {
  for (;;) {
    timers.RunDue();
    if (ShouldStop(end, untilInputEnds)) return false;
    const auto now = Clock::now();
    if (now >= until) return true;
    std::this_thread::sleep_until(std::min({until, end, timers.NextDue(), now + kInputCheck}));
  }
}

// Looks until the time is up, the input ends, the run is interrupted or
// the link is lost, printing each change of what the wire touches.
void ProbeUntilEnded(CliConnection& connection, host::LoopTimers& timers,
                     const ProbeRequest& request) {
  const bool untilInputEnds = !request.seconds;
  if (untilInputEnds) WatchInput();
  const auto end = request.seconds
                       ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(*request.seconds))
                       : Clock::time_point::max();
  protocol::X1Probe probe(connection.Commands());
  std::optional<ProbeFinding> shown;
  while (!ShouldStop(end, untilInputEnds)) {
    const auto started = Clock::now();
    const auto finding = probe.Look();
    if (!finding) break;  // the link is lost: End says so
    if (finding != shown) PrintFinding(*finding, request.json);
    shown = finding;
    if (!Pause(timers, started + kLookPeriod, end, untilInputEnds)) break;
  }
}

}  // namespace

bool ParseProbeRequest(const std::vector<std::string>& words, ProbeRequest& request,
                       std::string& error) {
  bool portGiven = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--seconds" || words[i] == "--port") {
      if (i + 1 == words.size()) {
        error = words[i] + " needs a value";
        return false;
      }
      const std::string& value = words[++i];
      const bool ok = words[i - 1] == "--seconds"
                          ? TakeSeconds(value, request.seconds, error)
                          : TakePort(value, "--port", portGiven, request.port, error);
      if (!ok) return false;
    } else if (!TakePort(words[i], "probe", portGiven, request.port, error)) {
      return false;
    }
  }
  return true;
}

int Probe(host::LinkStack& stack, host::LoopTimers& timers, const ProbeRequest& request) {
  return HoldConnected(stack, request.port, request.json, [&](CliConnection& connection) {
    ProbeUntilEnded(connection, timers, request);
  });
}

}  // namespace tolva::cli
