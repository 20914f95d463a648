#include "cli/check_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "cli/check_input.h"
#include "cli/check_walk.h"
#include "cli/cli_connection.h"
#include "cli/commands.h"
#include "cli/interrupts.h"
#include "cli/json_line.h"
#include "platform/program_image.h"
#include "protocol/bring_up_report.h"
#include "protocol/text_escape.h"
#include "support/program_information.h"

namespace tolva::cli {

namespace {

struct Now {
  std::string iso;    // 2026-12-12T21:05:09+01:00
  std::string stamp;  // 20261212-210509, for the default file name
};

Now LocalNow() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  // The offset from UTC worked out here: not every C library's "%z" gives digits.
  std::tm utc = *std::gmtime(&now);
  utc.tm_isdst = local.tm_isdst;
  const long offset = std::lround(std::difftime(now, std::mktime(&utc)) / 60);
  char iso[48];
  char stamp[24];
  const std::size_t length = std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S", &local);
  const int minutes = static_cast<int>(std::labs(offset));
  std::snprintf(iso + length, sizeof iso - length, "%c%02d:%02d", offset < 0 ? '-' : '+',
                minutes / 60, minutes % 60);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return {iso, stamp};
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct ReportPaths {
  std::string html;
  std::string json;
};

// FILE.html and FILE.json side by side, whichever of the two was named.
ReportPaths PathsFor(const std::string& requested, const Now& now) {
  std::string base = requested.empty() ? "tolva-check-" + now.stamp : requested;
  for (const char* ext : {".html", ".htm", ".json"}) {
    if (EndsWith(base, ext)) {
      base.resize(base.size() - std::char_traits<char>::length(ext));
      break;
    }
  }
  return {base + ".html", base + ".json"};
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

std::vector<protocol::StepRecord> ChosenSteps(const CheckRequest& request) {
  std::vector<protocol::StepRecord> records;
  for (const auto page : request.tests) {
    for (const auto& step : protocol::BringUpSteps()) {
      if (step.page == page) records.push_back({&step, protocol::StepOutcome::kNotReached, {}});
    }
  }
  return records;
}

int ExitStatus(const protocol::BringUpReport& report) {
  if (Interrupts::ExitStatus() != 0) return Interrupts::ExitStatus();
  const auto summary = protocol::Summarize(report);
  return std::string(protocol::Verdict(summary)) == "pass" ? kExitOk : kExitFailed;
}

void PrintOutcome(const protocol::BringUpReport& report, const ReportPaths& paths, bool saved,
                  bool json) {
  std::FILE* talk = json ? stderr : stdout;
  switch (report.end) {
    case protocol::WalkEnd::kStopped:
      std::fprintf(talk, "stopped: the board is idle\n");
      break;
    case protocol::WalkEnd::kInputEnded:
      std::fprintf(talk, "stopped: the input ended; the board is idle\n");
      break;
    case protocol::WalkEnd::kInterrupted:
      std::fprintf(talk, "stopped: interrupted; the board is idle\n");
      break;
    case protocol::WalkEnd::kLinkLost:  // the connection has said so
      break;
    case protocol::WalkEnd::kCompleted:
      break;
  }
  const auto s = protocol::Summarize(report);
  std::fprintf(talk, "summary: %d passed, %d failed, %d skipped, %d not reached; %s\n", s.passed,
               s.failed, s.skipped, s.notReached, protocol::Verdict(s));
  if (saved) {
    std::fprintf(talk, "report: %s\nreport: %s\n", paths.html.c_str(), paths.json.c_str());
  }
  if (json) {
    PrintJsonLine(
        "{\"end\":\"" + std::string(protocol::WalkEndName(report.end)) + "\",\"verdict\":\"" +
        protocol::Verdict(s) + "\",\"passed\":" + std::to_string(s.passed) +
        ",\"failed\":" + std::to_string(s.failed) + ",\"skipped\":" + std::to_string(s.skipped) +
        ",\"not_reached\":" + std::to_string(s.notReached) +
        ",\"report_html\":" + protocol::JsonQuoted(saved ? paths.html : "") +
        ",\"report_json\":" + protocol::JsonQuoted(saved ? paths.json : "") + "}");
  }
}

}  // namespace

int Check(host::LinkStack& stack, host::LoopTimers& timers, const CheckRequest& request) {
  Interrupts interrupts;
  std::FILE* talk = request.json ? stderr : stdout;
  CliConnection connection(stack, request.json);
  std::string port = request.port;
  if (port.empty()) {
    const auto list = connection.Facade().GetPortList(true);
    if (!list->Empty()) port = list->Name(0);
  }
  if (!connection.Connect(port)) {
    connection.End();
    interrupts.Done();
    return Interrupts::ExitStatus() != 0 ? Interrupts::ExitStatus() : kExitFailed;
  }

  const Now now = LocalNow();
  protocol::BringUpReport report;
  report.date = now.iso;
  // The version the build wrote into the program, as --version prints it.
  support::ProgramInformation information(platform::SystemProgramImage());
  report.version = information.ProgramVersion();
  report.board = {port, connection.Model(), connection.Info()};
  report.steps = ChosenSteps(request);

  TerminalLines input;
  CheckWalk walk(connection.Commands(), connection.Facade().Link(), timers, input, talk,
                 request.json ? stdout : nullptr);
  report.end = walk.Run(report);
  connection.End();
  interrupts.Done();

  const ReportPaths paths = PathsFor(request.reportPath, now);
  const bool saved = WriteFile(paths.html, protocol::ReportHtml(report)) &&
                     WriteFile(paths.json, protocol::ReportJson(report));
  PrintOutcome(report, paths, saved, request.json);
  if (!saved) {
    std::fprintf(stderr, "tolva-duzere-cli: cannot write the report to %s\n", paths.html.c_str());
    return kExitFailed;
  }
  std::fflush(stdout);
  return ExitStatus(report);
}

}  // namespace tolva::cli
