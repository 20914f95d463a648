/*
 * Runs the guided check from start to finish. Check works out the report's file names and has
 * Prepare try the report folder and any earlier report. It opens the meter if one is named, then
 * connects, fills in the report's board and context, and hands the chosen steps to a CheckWalk.
 * The walk's ending goes into the report; the connection is ended, the report is saved as HTML and
 * JSON, and PrintOutcome prints the ending, the summary and, when asked, a JSON line. An exit
 * status left by a signal outranks the verdict.
 */
#include "cli/check_command.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "cli/check_input.h"
#include "cli/check_walk.h"
#include "cli/cli_connection.h"
#include "cli/commands.h"
#include "cli/interrupts.h"
#include "cli/json_line.h"
#include "host/computer_diagnosis.h"
#include "host/meter_opening.h"
#include "host/report_context.h"
#include "host/report_files.h"
#include "platform/program_image.h"
#include "protocol/bring_up_report.h"
#include "protocol/comparison_lines.h"
#include "protocol/text_escape.h"
#include "protocol/wiring_walk.h"
#include "sim/board_voltages.h"
#include "support/program_information.h"

namespace tolva::cli {

namespace {

// The walk would be typed in vain if its report could not be kept, or if
// the report to compare with could not be read: both are tried first.
bool Prepare(const CheckRequest& request, const host::ReportFiles& files,
             protocol::BringUpReport& report) {
  std::string error;
  if (!host::CheckReportFolder(files, error)) {
    std::fprintf(stderr, "tolva-duzere-cli: cannot save the report: %s\n", error.c_str());
    return false;
  }
  // An earlier report is read only when --compare named one, and a read failure refuses the whole
  // check rather than walking without the comparison.
  if (!request.comparePath.empty()) {
    protocol::EarlierReport earlier;
    if (!host::ReadEarlierReportFile(request.comparePath, earlier, error)) {
      std::fprintf(stderr, "tolva-duzere-cli: %s\n", error.c_str());
      return false;
    }
    report.earlier = std::move(earlier);
  }
  return true;
}

// Makes one record per step of each chosen test, in the order of request.tests and, within a test,
// in BringUpSteps order; every record starts as not reached, so steps the walk never gets to keep
// that outcome.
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
  // A signal's status comes first, so an interrupted walk exits with it whatever its steps say;
  // otherwise only the verdict text "pass" gives kExitOk.
  if (Interrupts::ExitStatus() != 0) return Interrupts::ExitStatus();
  const auto summary = protocol::Summarize(report);
  return std::string(protocol::Verdict(summary)) == "pass" ? kExitOk : kExitFailed;
}

void PrintComparison(const protocol::BringUpReport& report, std::FILE* talk) {
  for (const auto& line : protocol::ComparisonLines(report)) {
    std::fprintf(talk, "%s\n", line.c_str());
  }
}

void PrintOutcome(const protocol::BringUpReport& report, const host::ReportFiles& paths, bool saved,
                  bool json) {
  // With --json, stdout carries only JSON lines, so the text meant for a person goes to stderr.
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
    case protocol::WalkEnd::kMeterLost:
      std::fprintf(talk, "stopped: the meter stopped sending readings; the board is idle\n");
      break;
    case protocol::WalkEnd::kLinkLost:  // the connection has said so
      break;
    case protocol::WalkEnd::kCompleted:
      break;
  }
  // The comparison and the summary line are printed for every ending, including a lost link and a
  // completed walk.
  if (report.earlier) PrintComparison(report, talk);
  const auto s = protocol::Summarize(report);
  std::fprintf(talk, "summary: %d passed, %d failed, %d skipped, %d not reached; %s\n", s.passed,
               s.failed, s.skipped, s.notReached, protocol::Verdict(s));
  // The paths are printed only when saving succeeded; in the JSON line they become empty strings
  // instead.
  if (saved) {
    std::fprintf(talk, "report: %s\nreport: %s\n", paths.html.c_str(), paths.json.c_str());
  }
  if (json) {
    // The end name and verdict are put between quotes as they are, while the two paths go through
    // JsonQuoted.
    PrintJsonLine(
        "{\"end\":\"" + std::string(protocol::WalkEndName(report.end)) + "\",\"verdict\":\"" +
        protocol::Verdict(s) + "\",\"passed\":" + std::to_string(s.passed) +
        ",\"failed\":" + std::to_string(s.failed) + ",\"skipped\":" + std::to_string(s.skipped) +
        ",\"not_reached\":" + std::to_string(s.notReached) +
        ",\"report_html\":" + protocol::JsonQuoted(saved ? paths.html : "") +
        ",\"report_json\":" + protocol::JsonQuoted(saved ? paths.json : "") + "}");
  }
}

// The meter is opened before the board: a walk it cannot read is not begun.
// The test bed's meter reads what the virtual board shows at the point each
// step names, as if a hand held its probe there.
std::optional<host::OpenedMeter> OpenCheckMeter(const CheckRequest& request,
                                                std::shared_ptr<std::atomic<double>>& aimed,
                                                std::string& identity) {
  // aimed holds the voltage the emulated meter reports. The lambda shares ownership of it, so the
  // meter can still read it after this function returns, and the step callback in Check stores
  // into the same value.
  aimed = std::make_shared<std::atomic<double>>(0.0);
  std::string error;
  auto opened = host::OpenMeter(
      request.meterName, [aimed] { return aimed->load(); }, error);
  if (!opened) {
    std::fprintf(stderr, "tolva-duzere-cli: cannot read the meter: %s\n", error.c_str());
    return std::nullopt;
  }
  identity = opened->meter->Identity();
  // An emulated meter's identity is wrapped so the report shows that its readings came from the
  // test bed.
  if (opened->emulated) identity = "test-bed meter (" + identity + ")";
  return opened;
}

}  // namespace

int Check(host::LinkStack& stack, host::LoopTimers& timers, const CheckRequest& request) {
  // The date is taken once so the default file stem and the report context agree.
  const host::LocalDate date = host::LocalDateNow();
  const host::ReportFiles files =
      host::ReportFilesFor(request.reportPath, host::DefaultReportStem(date));
  protocol::BringUpReport report;
  // Failures before anything is opened return kExitUsage, the status 2 that the header promises
  // for these cases.
  if (!Prepare(request, files, report)) return kExitUsage;
  std::optional<host::OpenedMeter> meter;
  std::shared_ptr<std::atomic<double>> aimed;
  if (!request.meterName.empty()) {
    meter = OpenCheckMeter(request, aimed, report.meter);
    if (!meter) return kExitUsage;
  }
  Interrupts interrupts;
  std::FILE* talk = request.json ? stderr : stdout;
  CliConnection connection(stack, request.json);
  std::string port = request.port;
  // Without a port the first listed one is taken; an empty list leaves the port empty for Connect
  // to deal with.
  if (port.empty()) {
    const auto list = connection.Facade().GetPortList(true);
    if (!list->Empty()) port = list->Name(0);
  }
  // From here on, each way out calls interrupts.Done(): this failure path, and the end after
  // saving.
  if (!connection.Connect(port)) {
    connection.End();
    interrupts.Done();
    return Interrupts::ExitStatus() != 0 ? Interrupts::ExitStatus() : kExitFailed;
  }

  support::ProgramInformation information(platform::SystemProgramImage());
  report.board = {port, "", connection.Model(), connection.Info()};
  host::FillReportContext(report, date, &information, connection.Facade().Link().Kind());
  report.note = request.note;
  // The computer's own connection is diagnosed only when no virtual board is in use.
  if (stack.VirtualBoard() == nullptr) report.connection = host::DiagnoseThisComputer(port);
  report.steps = ChosenSteps(request);
  if (request.wiring) report.wiring = protocol::WiringRecords();

  TerminalLines input;
  // Prompts go to talk; step JSON lines go to stdout only in JSON mode, and nullptr turns them off
  // otherwise.
  CheckWalk walk(connection.Commands(), connection.Facade().Link(), timers, input, talk,
                 request.json ? stdout : nullptr);
  if (meter) {
    // Before each voltage step is read, the callback sets aimed to what the virtual board shows at
    // the step's point, or 0 V when there is no virtual board.
    walk.UseMeter(*meter->meter,
                  [aimed, board = stack.VirtualBoard()](const protocol::BringUpStep& step) {
                    aimed->store(board != nullptr ? sim::PointVolts(*board, step.point) : 0.0);
                  });
  }
  // The ending Run returns is stored in the report before it is saved, so the saved files record
  // how the walk stopped.
  report.end = walk.Run(report);
  connection.End();

  // Saved before a Windows console's close event may let the program end.
  std::string error;
  const bool saved = host::SaveReportFiles(files, protocol::ReportHtml(report),
                                           protocol::ReportJson(report), error);
  interrupts.Done();
  PrintOutcome(report, files, saved, request.json);
  // A failed save outranks the verdict: the exit is 1 even when every step passed.
  if (!saved) {
    std::fprintf(stderr, "tolva-duzere-cli: the report was not saved: %s\n", error.c_str());
    return kExitFailed;
  }
  std::fflush(stdout);
  return ExitStatus(report);
}

}  // namespace tolva::cli
