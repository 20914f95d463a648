// tolva-duzere-cli: the checker's workflows without a window, for scripted
// bring-up of many boards.
//
//   tolva-duzere-cli [options] scan
//   tolva-duzere-cli [options] identify [PORT]
//   tolva-duzere-cli [options] run TEST [--port PORT] [--seconds N]
//
// The options may stand anywhere on the line, before, after or between the
// command's words.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/run_command.h"
#include "host/link_stack.h"
#include "host/loop_timers.h"
#include "host/profile_location.h"
#include "host/program_options.h"
#include "host/version_text.h"
#include "platform/program_image.h"
#include "support/program_information.h"

namespace {

constexpr const char* kProgram = "tolva-duzere-cli";

void PrintHelp() {
  std::printf(
      "Usage: %s [options] COMMAND [ARGUMENTS] [options]\n\n"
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

// The options of run, each followed by its value.
const std::vector<std::string> kRunOptions{"--port", "--seconds"};

bool IsRunOption(const std::string& word) {
  return std::find(kRunOptions.begin(), kRunOptions.end(), word) != kRunOptions.end();
}

// The command is the first word that is neither an option of run nor its value.
std::size_t CommandIndex(const std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < words.size() && IsRunOption(words[i])) i += 2;
  return std::min(i, words.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto options = tolva::host::ParseProgramOptions(args, true, kRunOptions);
  if (!options.error.empty()) return Usage(options.error);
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
  if (at == options.arguments.size()) return Usage("no command given (try --help)");
  const std::string command = options.arguments[at];
  std::vector<std::string> rest = options.arguments;
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
  if (command != "scan" && command != "identify" && command != "run") {
    return Usage("unknown command " + command);
  }
  const auto runOption = std::find_if(rest.begin(), rest.end(), IsRunOption);
  if (command != "run" && runOption != rest.end()) {
    return Usage(*runOption + " is an option of run");
  }
  if (command == "scan" && !rest.empty()) return Usage("scan takes no arguments");
  if (command == "identify" && rest.size() > 1) return Usage("identify takes at most one port");
  tolva::cli::RunRequest request;
  std::string reason;
  if (command == "run" && !tolva::cli::ParseRunRequest(rest, request, reason)) {
    return Usage(reason);
  }

  options.virtualBoardProfile = tolva::host::LocateBoardProfile(
      options.virtualBoardProfile, tolva::host::BoardProfileFolders(TOLVA_PROFILES_FROM_PROGRAM));
  tolva::host::LoopTimers timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  if (!stack) return Usage(error);
  if (command == "scan") return tolva::cli::Scan(*stack);
  if (command == "run") return tolva::cli::Run(*stack, timers, request);
  return tolva::cli::Identify(*stack, rest);
}
