#include "cli/cli_connection.h"

#include <cstdio>

#include "cli/json_line.h"
#include "protocol/text_escape.h"

namespace tolva::cli {

bool CliConnection::Connect(const std::string& port) {
  const auto list = facade_.GetPortList(true);
  const std::string name = !port.empty() ? port : (list->Empty() ? std::string() : list->Name(0));
  const int code = connection_.ConnectTo(name);
  if (json_) {
    PrintJsonLine("{\"result\":\"" + std::string(ResultName(code)) +
                  "\",\"code\":" + std::to_string(code) +
                  ",\"status\":" + protocol::JsonQuoted(connection_.UsbState()) +
                  ",\"model\":" + protocol::JsonQuoted(connection_.Model()) +
                  ",\"port\":" + protocol::JsonQuoted(name) + "}");
  } else {
    std::printf("result: %d\nstatus: %s\nmodel: %s\n", code, connection_.UsbState().c_str(),
                connection_.Model().c_str());
  }
  return code == protocol::kIdentified;
}

}  // namespace tolva::cli
