#include "cli/commands.h"

#include <cstdio>

#include "cli/cli_connection.h"

namespace tolva::cli {

int Scan(host::LinkStack& stack) {
  const auto& lines = stack.Discovery().GetPortList(true)->Lines();
  for (const auto& line : lines) std::printf("%s\n", line.c_str());
  // An empty list is a valid answer, but without a word a person cannot tell
  // it from a scan that did not run.
  if (lines.empty()) {
    std::fprintf(stderr,
                 "tolva-duzere-cli: no port found: no board on USB and no parallel port "
                 "(--virtual-board adds a simulated board)\n");
  }
  return kExitOk;
}

int Identify(host::LinkStack& stack, const std::vector<std::string>& args) {
  CliConnection connection(stack);
  const bool identified = connection.Connect(args.empty() ? std::string() : args[0]);
  connection.Disconnect();
  return identified ? kExitOk : kExitFailed;
}

}  // namespace tolva::cli
