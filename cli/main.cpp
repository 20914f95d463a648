// tolva-duzere-cli: the checker's workflows without a window, for scripted
// bring-up of many boards.
//
//   tolva-duzere-cli [options] scan
//   tolva-duzere-cli [options] identify [PORT]
//   tolva-duzere-cli [options] run TEST [--port PORT] [--seconds N]

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/run_command.h"
#include "host/link_stack.h"
#include "host/loop_timers.h"
#include "host/program_options.h"
#include "platform/quoted_text.h"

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
      "                     SIGNAL: TXD, MOSI/RXD, MISO, SCK, OSC, D0 ... D7, D2/X2\n\n"
      "Options:\n%s",
      kProgram, tolva::host::kOptionsHelp);
}

int Usage(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
  return tolva::cli::kExitUsage;
}

int Main(int argc, char* argv[]) {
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
  const std::vector<std::string> rest(options.arguments.begin() + 1, options.arguments.end());
  if (command != "scan" && command != "identify" && command != "run") {
    return Usage("unknown command " + tolva::platform::QuotedText(command));
  }
  if (command == "scan" && !rest.empty()) return Usage("scan takes no arguments");
  if (command == "identify" && rest.size() > 1) return Usage("identify takes at most one port");
  tolva::cli::RunRequest request;
  std::string reason;
  if (command == "run" && !tolva::cli::ParseRunRequest(rest, request, reason)) {
    return Usage(reason);
  }

  tolva::host::LoopTimers timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  if (!stack) return Usage(error);
  stack->OnTraceFailure(
      [](const std::string& what) { std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str()); });
  int status = tolva::cli::kExitOk;
  if (command == "scan") {
    status = tolva::cli::Scan(*stack);
  } else if (command == "run") {
    status = tolva::cli::Run(*stack, timers, request);
  } else {
    status = tolva::cli::Identify(*stack, rest);
  }
  // A trace that could not be written fails a run that otherwise went well.
  if (stack->TraceFailed() && status == tolva::cli::kExitOk) status = tolva::cli::kExitFailed;
  return status;
}

}  // namespace

// Nothing escapes: what would end the program in std::terminate (memory
// that ran out, say) is one line and a failure status instead.
int main(int argc, char* argv[]) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", kProgram, failure.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unexpected failure\n", kProgram);
  }
  return tolva::cli::kExitFailed;
}
