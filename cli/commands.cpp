#include "cli/commands.h"

#include <cstdio>

#include "cli/cli_connection.h"

namespace tolva::cli {

int Scan(host::LinkStack& stack) {
  for (const auto& line : stack.Discovery().GetPortList(true)->Lines()) {
    std::printf("%s\n", line.c_str());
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
