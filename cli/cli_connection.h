#pragma once

// The connection of a command-line run: the link facade, the handshake and
// the connecting workflow, with every message as a "message:" line and the
// outcome as the three lines "result:", "status:" and "model:" (or, for
// scripts, each as a JSON object on its own line).

#include <string>

#include "cli/line_messages.h"
#include "host/link_stack.h"
#include "link/link_facade.h"
#include "protocol/connection.h"
#include "protocol/identification.h"

namespace tolva::cli {

class CliConnection {
 public:
  explicit CliConnection(host::LinkStack& stack, bool json = false)
      : json_(json),
        messages_(json),
        facade_(stack.Link(), stack.Discovery()),
        identification_(facade_, messages_),
        connection_(facade_, identification_, messages_) {
    stack.SetMessageSink(&messages_);
  }

  // Connects to `port`, or without one, like the window's split button, to
  // the first port-list entry whatever it is; prints the outcome. True when
  // a programmer was identified and the link is open.
  // A lost link adds the line "error: link lost".
  bool Connect(const std::string& port);
  void Disconnect() { connection_.Disconnect(); }
  bool LinkFaulted() { return connection_.LinkFaulted(); }
  // A lost link during a running test: the board left idle where it still listens,
  // disconnected, the message and "error: link lost".
  void LoseLink();
  link::LinkFacade& Facade() { return facade_; }
  const protocol::TProgrammerInfo& Info() const { return identification_.ProgrammerInfo; }
  const std::string& Model() const { return connection_.Model(); }

 private:
  void PrintLinkLost() const;
  static void PrintHint(platform::OpenRefusal refusal);

  bool json_;
  LineMessages messages_;
  link::LinkFacade facade_;
  protocol::Identification identification_;
  protocol::Connection connection_;
};

}  // namespace tolva::cli
