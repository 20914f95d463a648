#include "cli/cli_connection.h"

#include <cstdio>

namespace tolva::cli {

bool CliConnection::Connect(const std::string& port) {
  const auto list = facade_.GetPortList(true);
  const std::string name = !port.empty() ? port : (list->Empty() ? std::string() : list->Name(0));
  const int code = connection_.ConnectTo(name);
  std::printf("result: %d\nstatus: %s\nmodel: %s\n", code, connection_.UsbState().c_str(),
              connection_.Model().c_str());
  if (connection_.LinkLost()) PrintLinkLost();
  return code == protocol::kIdentified;
}

void CliConnection::LoseLink() {
  connection_.LoseLink();
  PrintLinkLost();
}

void CliConnection::PrintLinkLost() {
  std::printf("error: link lost\n");
  std::fflush(stdout);
}

}  // namespace tolva::cli
