#include "cli/commands.h"

#include <cstdio>

#include "cli/cli_connection.h"
#include "cli/json_line.h"

namespace tolva::cli {

int Scan(host::LinkStack& stack, bool json) {
  const auto list = stack.Discovery().GetPortList(true);
  for (const auto& line : list->Lines()) {
    if (json) {
      const auto equals = line.find('=');
      PrintJsonLine(JsonObject(
          {{"port", line.substr(0, equals)},
           {"value", equals == std::string::npos ? std::string() : line.substr(equals + 1)}}));
    } else {
      std::printf("%s\n", line.c_str());
    }
  }
  // An empty list is a valid answer, but without a word a person cannot tell
  // it from a scan that did not run.
  if (list->Lines().empty()) {
    std::fprintf(stderr,
                 "tolva-duzere-cli: no port found: no board on USB and no parallel port "
                 "(--virtual-board adds a simulated board)\n");
  }
  return kExitOk;
}

int Identify(host::LinkStack& stack, const std::vector<std::string>& args, bool json) {
  CliConnection connection(stack, json);
  const bool identified = connection.Connect(args.empty() ? std::string() : args[0]);
  const bool lost = connection.End();
  return identified && !lost ? kExitOk : kExitFailed;
}

}  // namespace tolva::cli
