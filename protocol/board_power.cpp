/*
 * End leaves the board idle and closes the link. The destructor calls it, so an unfinished run
 * still ends there.
 */
#include "protocol/board_power.h"

namespace tolva::protocol {

BoardPower::BoardPower(link::LinkFacade& link, Connection& connection)
    : link_(link), connection_(connection), commands_(link) {}

BoardPower::~BoardPower() {
  End();
}

bool BoardPower::Connected() const {
  return link_.Link().Kind() != link::lkNone;
}

BoardPower::Ending BoardPower::End() {
  if (!Connected()) {
    commands_.Forget();
    return Ending::kNotConnected;
  }
  commands_.Idle();
  // Read after the idle command, so a fault that command caused also counts as a lost link.
  const bool lost = commands_.LinkFault();
  if (lost) {
    connection_.LoseLink();  // clears the fault for its one idle command
  } else {
    connection_.Disconnect();
  }
  commands_.Forget();
  return lost ? Ending::kLinkLost : Ending::kDisconnected;
}

}  // namespace tolva::protocol
