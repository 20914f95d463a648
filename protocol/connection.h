#pragma once

// Connecting to the programmer on a named port and disconnecting, with the
// two status texts the user sees: the link state and the model line.

#include <string>

#include "link/link_facade.h"
#include "protocol/identification.h"
#include "protocol/message_sink.h"

namespace tolva::protocol {

inline constexpr const char* kStatusFound = "найден";
inline constexpr const char* kStatusConnected = "подключен";
inline constexpr int kIdentified = 4;

// The second line of the message of a port that did not open, naming the
// cause; empty when none is known.
std::string RefusalLine(platform::OpenRefusal refusal);

// "<model> версия <major>.<minor>.<build>, зарузчик <major>.<minor>"
std::string ModelLine(const TProgrammerInfo& info);

class Connection {
 public:
  Connection(link::LinkFacade& link, Identification& identification, MessageSink& messages)
      : link_(link), identification_(identification), messages_(messages) {}

  // Identifies the programmer on the port and keeps the link open when it is
  // one (code 4); otherwise the link is closed. The identification code; an
  // identification that gave 4 but left the link faulted (the replies to
  // 0x07 or 0x05 never came) is a lost link: reported as LoseLink does,
  // and 1.
  int ConnectTo(const std::string& PortName);
  void Disconnect();

  // Whether the open link is faulted: a command or a poll got no answer.
  bool LinkFaulted() { return link_.Link().LinkFault(); }
  // The link was lost. Tries once to leave the board idle (the idle
  // command alone, flushed), disconnects, keeps the status "найден" and
  // shows the one message "Связь с программатором потеряна.".
  void LoseLink();
  // Set by LoseLink; cleared by the next ConnectTo.
  bool LinkLost() const { return linkLost_; }
  // Why the last ConnectTo's port did not open, where the system said; its
  // message then has a second line naming it.
  platform::OpenRefusal Refusal() const { return refusal_; }

  const std::string& UsbState() const { return usbState_; }
  const std::string& Model() const { return model_; }
  // What the board told about itself; complete while connected.
  const TProgrammerInfo& Info() const { return identification_.ProgrammerInfo; }

 private:
  link::LinkFacade& link_;
  Identification& identification_;
  MessageSink& messages_;
  std::string usbState_;
  std::string model_;
  bool linkLost_ = false;
  platform::OpenRefusal refusal_ = platform::OpenRefusal::kNone;
};

}  // namespace tolva::protocol
