// tolva-duzere-cli: the checker's workflows without a window, for scripted
// bring-up of many boards.
//
//   tolva-duzere-cli [options] scan
//   tolva-duzere-cli [options] identify [PORT]
//   tolva-duzere-cli [options] run TEST [--port PORT] [--seconds N]
//   tolva-duzere-cli [options] check [PORT] [--tests LIST] [--report FILE] [--json]

#include <cstdio>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/commands.h"
#include "cli/run_command.h"
#include "host/link_stack.h"
#include "host/loop_timers.h"
#include "host/program_options.h"

namespace {

constexpr const char* kProgram = "tolva-duzere-cli";

void PrintHelp() {
  std::printf(
      "Usage: %s [options] COMMAND [ARGUMENTS]\n\n"
      "Commands:\n"
      "  scan               list the ports found, one name=value per line\n"
      "  identify [PORT]    connect to PORT (default: the first port), report, disconnect\n"
      "  run TEST [--port PORT] [--seconds N]\n"
      "                     connect, run one test, hold N seconds (default: until the end\n"
      "                     of input), stop and disconnect. TEST is one of:\n"
      "                       vcc V | vpp V | xvcc V on|off | xvpp V on|off |\n"
      "                       pin SIGNAL low|high|pulse | x1\n"
      "                     SIGNAL: TXD, MOSI/RXD, MISO, SCK, OSC, D0 ... D7, D2/X2\n"
      "  check [PORT] [--tests LIST] [--report FILE] [--json]\n"
      "                     connect, then walk through every measurement of the tests\n"
      "                     (LIST: vcc,vpp,xvcc,xvpp,pin,x1; default all): type each\n"
      "                     reading (4.98 or 4,98), s to skip, q to stop; saves\n"
      "                     FILE.html and FILE.json (default tolva-check-DATE-TIME)\n"
      "  --json after any command: every line printed is one JSON object\n\n"
      "Options:\n%s",
      kProgram, tolva::host::kOptionsHelp);
}

int Usage(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
  return tolva::cli::kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = tolva::host::ParseProgramOptions(args, false);
  if (!options.error.empty()) return Usage(options.error);
  if (options.help) {
    PrintHelp();
    return tolva::cli::kExitOk;
  }
  if (options.version) {
    std::printf("%s %s\n", kProgram, TOLVA_VERSION);
    return tolva::cli::kExitOk;
  }
  if (options.arguments.empty()) return Usage("no command given (try --help)");
  const std::string& command = options.arguments.front();
  std::vector<std::string> rest(options.arguments.begin() + 1, options.arguments.end());
  // After any command: every line printed is one JSON object, for scripts.
  const bool json = std::erase(rest, std::string("--json")) > 0;
  if (command != "scan" && command != "identify" && command != "run" && command != "check") {
    return Usage("unknown command " + command);
  }
  if (command == "scan" && !rest.empty()) return Usage("scan takes no arguments");
  if (command == "identify" && rest.size() > 1) return Usage("identify takes at most one port");
  tolva::cli::RunRequest request;
  std::string reason;
  if (command == "run" && !tolva::cli::ParseRunRequest(rest, request, reason)) {
    return Usage(reason);
  }
  request.json = json;

  tolva::cli::CheckRequest check;
  if (command == "check" && !tolva::cli::ParseCheckRequest(rest, check, reason)) {
    return Usage(reason);
  }
  check.json = json;

  tolva::host::LoopTimers timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  if (!stack) return Usage(error);
  if (command == "scan") return tolva::cli::Scan(*stack, json);
  if (command == "run") return tolva::cli::Run(*stack, timers, request);
  if (command == "check") return tolva::cli::Check(*stack, timers, check);
  return tolva::cli::Identify(*stack, rest, json);
}
