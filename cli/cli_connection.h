#pragma once

// The connection of a command-line run: the link facade, the handshake and
// the connecting workflow, with every message as a "message:" line and the
// outcome as the three lines "result:", "status:" and "model:" (or, for
// scripts, each as a JSON object on its own line).

#include <functional>
#include <string>

#include "cli/line_messages.h"
#include "host/link_stack.h"
#include "link/link_facade.h"
#include "protocol/board_power.h"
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
        connection_(facade_, identification_, messages_),
        power_(facade_, connection_) {
    stack.SetMessageSink(&messages_);
  }

  // Connects to `port`, or without one, like the window's split button, to
  // the first port-list entry whatever it is; prints the outcome. True when
  // a programmer was identified and the link is open.
  // A lost link adds the line "error: link lost".
  bool Connect(const std::string& port);
  // Every way out of a command ends here: the board left idle where it may
  // still listen, then disconnected. A lost link (now or during the run)
  // adds the message and "error: link lost"; true then.
  bool End();
  // The commands that can power the board, through its one owner.
  protocol::CommandSet& Commands() { return power_.Commands(); }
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
  protocol::BoardPower power_;  // last: ends the run before the rest goes
};

// A command that holds the board: connects to `port` (interrupted while
// connecting, nothing is set), hands the connection to `hold`, then leaves
// the board idle and disconnected whichever way `hold` ended. The exit
// status: the signal's or the closed output's, 1 for a lost link or a
// failed connect, else 0.
int HoldConnected(host::LinkStack& stack, const std::string& port, bool json,
                  const std::function<void(CliConnection&)>& hold);

}  // namespace tolva::cli
