#pragma once

// The connection of a command-line run: the link facade, the handshake and
// the connecting workflow, with every message as a "message:" line and the
// outcome as the three lines "result:", "status:" and "model:".

#include <string>

#include "cli/line_messages.h"
#include "host/link_stack.h"
#include "link/link_facade.h"
#include "protocol/connection.h"
#include "protocol/identification.h"

namespace tolva::cli {

class CliConnection {
 public:
  explicit CliConnection(host::LinkStack& stack)
      : facade_(stack.Link(), stack.Discovery()),
        identification_(facade_, messages_),
        connection_(facade_, identification_, messages_) {}

  // Connects to `port`, or without one, like the window's split button, to
  // the first port-list entry whatever it is; prints the outcome. True when
  // a programmer was identified and the link is open.
  // A lost link (D8) adds the line "error: link lost".
  bool Connect(const std::string& port);
  void Disconnect() { connection_.Disconnect(); }
  bool LinkFaulted() { return connection_.LinkFaulted(); }
  // D8 for a running test: the board left idle where it still listens,
  // disconnected, the message and "error: link lost".
  void LoseLink();
  link::LinkFacade& Facade() { return facade_; }

 private:
  static void PrintLinkLost();
  static void PrintHint(platform::OpenRefusal refusal);

  link::LinkFacade facade_;
  LineMessages messages_;
  protocol::Identification identification_;
  protocol::Connection connection_;
};

}  // namespace tolva::cli
