#include "cli/commands.h"

#include <cstdio>

#include "cli/line_messages.h"
#include "link/link_facade.h"
#include "protocol/connection.h"
#include "protocol/identification.h"

namespace tolva::cli {

int Scan(host::LinkStack& stack) {
  for (const auto& line : stack.Discovery().GetPortList(true)->Lines()) {
    std::printf("%s\n", line.c_str());
  }
  return kExitOk;
}

int Identify(host::LinkStack& stack, const std::vector<std::string>& args) {
  link::LinkFacade facade(stack.Link(), stack.Discovery());
  const auto list = facade.GetPortList(true);
  // Like the split button of the window: the first entry, whatever it is.
  std::string port = args.empty() ? (list->Empty() ? std::string() : list->Name(0)) : args[0];
  LineMessages messages;
  protocol::Identification identification(facade, messages);
  protocol::Connection connection(facade, identification, messages);
  const int code = connection.ConnectTo(port);
  std::printf("result: %d\nstatus: %s\nmodel: %s\n", code, connection.UsbState().c_str(),
              connection.Model().c_str());
  connection.Disconnect();
  return code == protocol::kIdentified ? kExitOk : kExitFailed;
}

}  // namespace tolva::cli
