// tolva-duzere-cli: the checker's workflows without a window, for scripted
// bring-up of many boards.
//
//   tolva-duzere-cli [options] scan
//   tolva-duzere-cli [options] identify [PORT]
//   tolva-duzere-cli [options] run TEST [--port PORT] [--seconds N] [--meter METER]
//   tolva-duzere-cli [options] check [PORT] [--tests LIST] [--report FILE] [--note TEXT]
//                                    [--compare EARLIER.json] [--json]
//
// The options may stand anywhere on the line, before, after or between the
// command's words.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/commands.h"
#include "cli/doctor_command.h"
#include "cli/interrupts.h"
#include "cli/meter_command.h"
#include "cli/probe_command.h"
#include "cli/run_command.h"
#include "host/guarded_main.h"
#include "host/link_stack.h"
#include "host/loop_timers.h"
#include "host/profile_location.h"
#include "host/program_options.h"
#include "host/version_text.h"
#include "platform/program_image.h"
#include "platform/quoted_text.h"
#include "protocol/english_texts.h"
#include "support/program_information.h"

namespace {

// Prefixes every usage, error and version line the program prints.
constexpr const char* kProgram = "tolva-duzere-cli";

void PrintHelp() {
  std::printf(
      "Usage: %s [options] COMMAND [ARGUMENTS] [options]\n\n"
      "Commands:\n"
      "  scan               list the ports found, one name=value per line\n"
      "  doctor             find out what keeps a board from being found or opened on this\n"
      "                     computer, each finding with its fix; opens no device\n"
      "  identify [PORT]    connect to PORT (default: the first port), report, disconnect\n"
      "  run TEST [--port PORT] [--seconds N] [--meter METER]\n"
      "                     connect, run one test, hold N seconds (default: until the end\n"
      "                     of input), stop and disconnect. TEST is one of:\n"
      "                       vcc V | vpp V | xvcc V on|off | xvpp V on|off |\n"
      "                       pin SIGNAL low|high|pulse | x1\n"
      "                     SIGNAL: TXD, MOSI/RXD, MISO, SCK, OSC, D0 ... D7, D2/X2;\n"
      "                     with --meter, the meter's reading once a second\n"
      "  check [PORT] [--tests LIST] [--report FILE] [--note TEXT] [--compare EARLIER.json]\n"
      "                     connect, then walk through every measurement of the tests\n"
      "                     (LIST: vcc,vpp,xvcc,xvpp,pin,x1; default these six; wiring\n"
      "                     adds the wiring check last): type each reading (4.98 or\n"
      "                     4,98), s to skip, q to stop; in the wiring check touch each\n"
      "                     point named with the wire from X1: judged by itself, Enter\n"
      "                     judges now; saves\n"
      "                     FILE.html and FILE.json (default tolva-check-DATE-TIME;\n"
      "                     FILE may be a folder), with TEXT as a note, compared step\n"
      "                     by step with an earlier report; with --meter METER (as for\n"
      "                     meter) each voltage is read from the meter once it settled\n"
      "  probe [PORT] [--seconds N]\n"
      "                     connect, then name what a wire from input X1 (connector X2\n"
      "                     pin 9) touches: a signal, two signals wired together, a\n"
      "                     point held low, or nothing driven; one line per change,\n"
      "                     for N seconds (default: until the end of input)\n"
      "  meter METER [--seconds N] | meter scan | meter drivers\n"
      "                     read a bench multimeter (no board): the reading once a\n"
      "                     second; METER as sigrok-cli -d names it, such as\n"
      "                     scpi-dmm:conn=tcp-raw/192.0.2.7/5025 or\n"
      "                     uni-t-ut61e:conn=/dev/ttyUSB0; scan lists the meters\n"
      "                     found on USB, drivers the multimeter drivers\n"
      "  --json anywhere on the line: every line printed is one JSON object\n\n"
      "Options:\n%s",
      kProgram, tolva::host::kOptionsHelp);
}

// Every usage error is one "<program>: <reason>" line on standard error and the status 2.
int Usage(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
  return tolva::cli::kExitUsage;
}

// The options of run and of check, each followed by its value.
const std::vector<std::string> kRunOptions{"--port", "--seconds", "--meter"};
// Like the run options, each of these takes the next word as its value.
const std::vector<std::string> kCheckOptions{"--tests", "--report", "--note", "--compare"};

bool IsOneOf(const std::vector<std::string>& names, const std::string& word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}
bool IsRunOption(const std::string& word) {
  return IsOneOf(kRunOptions, word);
}
bool IsCheckOption(const std::string& word) {
  return IsOneOf(kCheckOptions, word);
}
bool IsCommandOption(const std::string& word) {
  return IsRunOption(word) || IsCheckOption(word);
}

// Every option that takes a value, run's and check's together, in one list handed to the option
// parser.
std::vector<std::string> CommandOptions() {
  std::vector<std::string> all = kRunOptions;
  all.insert(all.end(), kCheckOptions.begin(), kCheckOptions.end());
  return all;
}

// The command is the first word that is neither a command's option nor its value.
std::size_t CommandIndex(const std::vector<std::string>& words) {
  // Steps two words per leading option, e.g. {"--port","COM3","run","vcc","5"} gives 2, the index
  // of "run".
  std::size_t i = 0;
  while (i < words.size() && IsCommandOption(words[i])) i += 2;
  // An option with no word after it would step past the end, e.g. {"--seconds"} gives 2, clamped
  // to 1 and so read as no command.
  return std::min(i, words.size());
}

// Output that could not all be written ends the program as SIGPIPE would
// have, after the board was left idle, with one line where it still goes.
int ClosedOutputStatus(int status) {
  std::fflush(stdout);
  // Only the closed-output status replaces the given one; other statuses, a signal's included,
  // pass through unchanged.
  if (tolva::cli::Interrupts::ExitStatus() != tolva::cli::kExitClosedOutput) return status;
  std::fprintf(stderr, "%s: the output was closed; stopped\n", kProgram);
  return tolva::cli::kExitClosedOutput;
}

int Main(int argc, char* argv[]) {
  // Done before anything is written, so a closed pipe shows up as a failed write rather than
  // ending the program.
  tolva::cli::Interrupts::IgnoreBrokenPipes();
  // The command line speaks English: its walk and report too.
  tolva::protocol::UseTranslator(&tolva::protocol::EnglishTexts());
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto options = tolva::host::ParseProgramOptions(args, true, CommandOptions());
  // An option error ends the run before help or version are considered.
  if (!options.error.empty()) return Usage(options.error);
  // Help wins over version and over any command on the line.
  if (options.help) {
    PrintHelp();
    return tolva::cli::kExitOk;
  }
  if (options.version) {
    tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
    std::fputs(tolva::host::VersionText(kProgram, information).c_str(), stdout);
    return tolva::cli::kExitOk;
  }
  const std::size_t at = CommandIndex(options.arguments);
  // Either no arguments at all, or only command options with their values.
  if (at == options.arguments.size()) return Usage("no command given (try --help)");
  const std::string command = options.arguments[at];
  std::vector<std::string> rest = options.arguments;
  // `rest` keeps every other argument in order, command options and their values included, for the
  // per-command checks and parsers.
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
  if (command != "scan" && command != "identify" && command != "run" && command != "check" &&
      command != "doctor" && command != "probe" && command != "meter") {
    return Usage("unknown command " + tolva::platform::QuotedText(command));
  }
  const bool json = options.json;
  // Each command's options belong to it alone; check also takes --port.
  for (const std::string& word : rest) {
    // Run's options are allowed for run and probe; check also takes --port and --meter, and meter
    // takes --seconds. A probe with --meter passes this test and is refused by the third one
    // below.
    if (IsRunOption(word) && command != "run" && command != "probe" &&
        !(command == "check" && (word == "--port" || word == "--meter")) &&
        !(command == "meter" && word == "--seconds")) {
      return Usage(word + " is an option of run");
    }
    // Check's four options belong to check alone.
    if (IsCheckOption(word) && command != "check") return Usage(word + " is an option of check");
    if (word == "--meter" && command == "probe")
      return Usage("--meter is an option of run and check");
  }
  if (command == "scan" && !rest.empty()) return Usage("scan takes no arguments");
  if (command == "doctor") {
    if (!rest.empty()) return Usage("doctor takes no arguments");
    // Doctor and meter return here, before the link stack is created, so they never open a port.
    if (options.virtualBoard) return Usage("doctor looks at this computer, not a virtual board");
    return ClosedOutputStatus(tolva::cli::Doctor(json));
  }
  if (command == "meter") {
    tolva::cli::MeterRequest meter;
    std::string why;
    if (!tolva::cli::ParseMeterRequest(rest, meter, why)) return Usage(why);
    if (options.virtualBoard) return Usage("meter reads a meter, not a virtual board");
    meter.json = json;
    // Both commands still pass through ClosedOutputStatus, so a closed output ends them with 141
    // and one line on standard error.
    return ClosedOutputStatus(tolva::cli::Meter(meter));
  }
  // More than one word after identify is refused before any connection is made.
  if (command == "identify" && rest.size() > 1) return Usage("identify takes at most one port");
  // An empty name would mean the first board found: an unset variable must
  // never put a supply on another board than the one meant.
  if (command == "identify" && !rest.empty() && rest[0].empty()) {
    return Usage("identify: the port name is empty");
  }
  tolva::cli::RunRequest request;
  std::string reason;
  // Each parser runs only for its own command; the other requests keep their defaults and are
  // never used.
  if (command == "run" && !tolva::cli::ParseRunRequest(rest, request, reason)) {
    return Usage(reason);
  }
  // The json flag is set on every request, whichever command runs.
  request.json = json;

  tolva::cli::ProbeRequest probe;
  if (command == "probe" && !tolva::cli::ParseProbeRequest(rest, probe, reason)) {
    return Usage(reason);
  }
  probe.json = json;

  tolva::cli::CheckRequest check;
  if (command == "check" && !tolva::cli::ParseCheckRequest(rest, check, reason)) {
    return Usage(reason);
  }
  check.json = json;

  // The profile path is resolved before the stack is created, since the options go to
  // LinkStack::Create.
  options.virtualBoardProfile = tolva::host::LocateBoardProfile(
      options.virtualBoardProfile, tolva::host::BoardProfileFolders(TOLVA_PROFILES_FROM_PROGRAM));
  tolva::host::LoopTimers timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  // A stack that cannot be created is reported as a usage error with status 2.
  if (!stack) return Usage(error);
  // Trace write failures are printed on standard error with the program's name as they happen; the
  // status is adjusted once the command is done.
  stack->OnTraceFailure(
      [](const std::string& what) { std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str()); });
  int status = tolva::cli::kExitOk;
  if (command == "scan") {
    status = tolva::cli::Scan(*stack, json);
  } else if (command == "run") {
    status = tolva::cli::Run(*stack, timers, request);
  } else if (command == "check") {
    status = tolva::cli::Check(*stack, timers, check);
  } else if (command == "probe") {
    status = tolva::cli::Probe(*stack, timers, probe);
  } else {
    status = tolva::cli::Identify(*stack, rest, json);
  }
  // A trace that could not be written fails a run that otherwise went well.
  if (stack->TraceFailed() && status == tolva::cli::kExitOk) status = tolva::cli::kExitFailed;
  // The final status still passes through the closed-output check, after the command has left the
  // board idle.
  return ClosedOutputStatus(status);
}

}  // namespace

int main(int argc, char* argv[]) {
  return tolva::host::GuardedMain(kProgram, tolva::cli::kExitFailed,
                                  [&] { return Main(argc, argv); });
}
