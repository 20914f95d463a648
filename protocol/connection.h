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

// "<model> версия <major>.<minor>.<build>, зарузчик <major>.<minor>"
std::string ModelLine(const TProgrammerInfo& info);

class Connection {
 public:
  Connection(link::LinkFacade& link, Identification& identification, MessageSink& messages)
      : link_(link), identification_(identification), messages_(messages) {}

  // Identifies the programmer on the port and keeps the link open when it is
  // one (code 4); otherwise the link is closed. The identification code.
  int ConnectTo(const std::string& PortName);
  void Disconnect();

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
};

}  // namespace tolva::protocol
