#pragma once

// The five link operations that the window and the protocol use, each
// forwarded unchanged. Opening goes to the link itself.

#include <cstdint>
#include <memory>

#include "link/port_discovery.h"
#include "link/programmer_link.h"

namespace tolva::link {

class LinkFacade {
 public:
  LinkFacade(ProgrammerLink& link, PortDiscovery& discovery) : link_(link), discovery_(discovery) {}

  std::uint8_t ReadByte() { return link_.ReadByte(); }
  void WriteByte(std::uint8_t b) { link_.WriteByte(b); }
  void FlushOutput() { link_.FlushOutput(); }
  void ClosePort() { link_.ClosePort(); }
  std::shared_ptr<const PortList> GetPortList(bool Rebuild) {
    return discovery_.GetPortList(Rebuild);
  }

  ProgrammerLink& Link() { return link_; }

 private:
  ProgrammerLink& link_;
  PortDiscovery& discovery_;
};

}  // namespace tolva::link
