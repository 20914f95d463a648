/*
 * Carries out the probe command. ParseProbeRequest accepts --port, --seconds and a bare port word.
 * Probe holds a board connection through HoldConnected while ProbeUntilEnded polls an X1Probe. A
 * look that differs from the last one printed is printed, and each pair newly found wired together
 * is printed once, as text or as JSON lines, with stdout flushed after each. Looks are paced at
 * kProbeLookPeriod, and the loop ends when the holding time is reached, a look returns nothing, or
 * the timer wait returns false.
 */
#include "cli/probe_command.h"

#include <chrono>
#include <cstdio>

#include "cli/cli_connection.h"
#include "cli/holding.h"
#include "cli/json_line.h"
#include "cli/run_command.h"
#include "protocol/bring_up_report.h"
#include "protocol/test_signals.h"
#include "protocol/text_escape.h"
#include "protocol/x1_probe.h"

namespace tolva::cli {

namespace {

using Clock = HoldingEnd::Clock;
using protocol::ProbeFinding;

void PrintFinding(const ProbeFinding& f, bool json) {
  const std::string text = protocol::ProbeFindingText(f);
  if (json) {
    PrintJsonLine(protocol::ProbeFindingJson(f));
  } else {
    std::printf("x1 probe: %s\n", text.c_str());
  }
  std::fflush(stdout);
}

// A pair found wired together, once: the probe drives those two alike from now on.
void PrintConnected(const std::pair<int, int>& pair, bool json) {
  const std::string text = protocol::ConnectedPairText(pair.first, pair.second);
  if (json) {
    PrintJsonLine("{\"connected\":[" + protocol::JsonQuoted(protocol::SignalName(pair.first)) +
                  "," + protocol::JsonQuoted(protocol::SignalName(pair.second)) +
                  "],\"warning\":" + protocol::JsonQuoted(text) + "}");
  } else {
    std::printf("x1 probe: %s\n", text.c_str());
  }
  std::fflush(stdout);
}

// Looks until the time is up, the input ends, the run is interrupted or
// the link is lost, printing each change of what the wire touches.
void ProbeUntilEnded(CliConnection& connection, host::LoopTimers& timers,
                     const ProbeRequest& request) {
  const HoldingEnd end(request.seconds);
  protocol::X1Probe probe(connection.Commands());
  // The last finding printed; it starts empty, so the first look is always printed.
  std::optional<ProbeFinding> shown;
  // Counts how many entries of Together() have been printed. The loop prints only entries past
  // this count, so each pair is told once, provided new pairs are only appended.
  std::size_t pairsTold = 0;
  while (!end.Reached()) {
    const auto started = Clock::now();
    const auto finding = probe.Look();
    if (!finding) break;  // the link is lost: End says so
    if (finding != shown) PrintFinding(*finding, request.json);
    shown = finding;
    for (; pairsTold < probe.Together().size(); ++pairsTold) {
      PrintConnected(probe.Together()[pairsTold], request.json);
    }
    // The period counts from the start of the look, so a slow look shortens the wait instead of
    // adding to it.
    if (!end.RunTimersUntil(timers, started + protocol::kProbeLookPeriod)) break;
  }
}

}  // namespace

// Bare words go to TakePort as the port. A bare word and --port share portGiven, so a second port
// given either way is refused.
bool ParseProbeRequest(const std::vector<std::string>& words, ProbeRequest& request,
                       std::string& error) {
  bool portGiven = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const HoldOption option =
        TakeHoldOption(words, i, portGiven, request.port, request.seconds, error);
    if (option == HoldOption::kRefused) return false;
    if (option == HoldOption::kNone &&
        !TakePort(words[i], "probe", portGiven, request.port, error)) {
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
