#pragma once

// The owner of the board's powered state over a link that a test opened
// itself, with the connection it ends through: the only way a test gets
// the commands that power the board, as in the programs.

#include "link/link_facade.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "support/recording_messages.h"

namespace tolva::testing {

struct BoardPowerOn {
  explicit BoardPowerOn(link::LinkFacade& link) : facade(link) {}

  link::LinkFacade& facade;
  RecordingMessages messages;
  protocol::Identification identification{facade, messages};
  protocol::Connection connection{facade, identification, messages};
  protocol::BoardPower power{facade, connection};
  protocol::CommandSet& commands = power.Commands();
};

}  // namespace tolva::testing
