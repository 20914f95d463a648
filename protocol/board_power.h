#pragma once

// The one owner of the board's powered state. The commands that can power
// something on the board (a supply, a switch, a driven signal) are sent
// only through the command set it hands out, so it knows when something
// may be on; and every way out of a run, however it came (the end, a stop,
// a signal, a closed output, a lost link, an error), ends in End: the idle
// command sent and flushed where the board may still listen, then the
// link closed. Its destructor ends a run that is still open, so an
// exception unwinding past it leaves the board idle too.

#include "link/link_facade.h"
#include "protocol/command_set.h"
#include "protocol/connection.h"

namespace tolva::protocol {

class BoardPower {
 public:
  BoardPower(link::LinkFacade& link, Connection& connection);
  ~BoardPower();
  BoardPower(const BoardPower&) = delete;
  BoardPower& operator=(const BoardPower&) = delete;

  // The only command set of the link.
  CommandSet& Commands() { return commands_; }
  bool Powered() const { return commands_.Powered(); }
  // A link is open to an identified board.
  bool Connected() const;

  enum class Ending {
    kNotConnected,  // no link was open: nothing to do
    kDisconnected,  // idle where needed, then disconnected
    kLinkLost,      // the board did not listen: one last idle command tried, loss reported
  };
  // Leaves the board idle and disconnects. When something may be on, the
  // idle command is sent and flushed. When the link is faulted (now, or by
  // that idle command), the fault is cleared for one last idle command,
  // the link closed and the message of a lost link shown.
  Ending End();

 private:
  link::LinkFacade& link_;
  Connection& connection_;
  CommandSet commands_;
};

}  // namespace tolva::protocol
