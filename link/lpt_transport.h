#pragma once

// What the link expects of the parallel-port transport.

#include <cstdint>
#include <string>

namespace tolva::link {

// The link's fault flag as the parallel-port handshakes use it.
class LinkFaultControl {
 public:
  virtual ~LinkFaultControl() = default;
  virtual void SetLinkFault() = 0;
  virtual void ClearLinkFault() = 0;
  virtual bool LinkFault() const = 0;
};

class LptTransport {
 public:
  virtual ~LptTransport() = default;
  // Opens the port named by a port-list entry; clears the fault once the
  // port device is open. False when it is already open or cannot be opened.
  virtual bool OpenLptLink(const std::string& name, LinkFaultControl& fault) = 0;
  virtual void CloseLptLink() = 0;
  // One byte each way with the port handshake; a handshake past its
  // watchdog sets the fault.
  virtual void LptWriteByte(std::uint8_t byte, LinkFaultControl& fault) = 0;
  virtual std::uint8_t LptReadByte(LinkFaultControl& fault) = 0;
};

// Where no parallel-port transport is built in: every open fails.
class UnavailableLptTransport final : public LptTransport {
 public:
  bool OpenLptLink(const std::string&, LinkFaultControl&) override { return false; }
  void CloseLptLink() override {}
  void LptWriteByte(std::uint8_t, LinkFaultControl& fault) override { fault.SetLinkFault(); }
  std::uint8_t LptReadByte(LinkFaultControl& fault) override {
    fault.SetLinkFault();
    return 0;
  }
};

}  // namespace tolva::link
