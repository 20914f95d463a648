#pragma once

// The protocol shows its messages through the same port as the link.

#include "link/message_sink.h"

namespace tolva::protocol {

using MessageSink = link::MessageSink;

}  // namespace tolva::protocol
