#pragma once

// The link over a PC parallel port: the port's registers driven directly,
// an initialisation handshake at open, then one byte at a time each way
// with a handshake on status bit 7, the board's requests on status bit 5
// served in between, and every wait bounded by a 10-second watchdog.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "link/lpt_transport.h"
#include "link/lpt_watchdog.h"
#include "link/message_sink.h"
#include "link/port_discovery.h"
#include "link/resource_strings.h"
#include "platform/clock.h"
#include "platform/port_io.h"

namespace tolva::link {

// The I/O base of a parallel-port entry: a decimal number from 1 up to the
// highest base whose registers all have 16-bit addresses; 0 for anything
// else, which would address other hardware.
std::uint16_t UsableLptBase(const std::string& value);

class LptLink final : public LptTransport {
 public:
  LptLink(PortDiscovery& discovery, platform::ParallelPorts& ports, platform::Clock& clock)
      : discovery_(discovery), ports_(ports), clock_(clock) {}
  ~LptLink() override;

  // Where the two messages of the open are shown; none: not shown.
  void SetMessageSink(MessageSink* sink) { messages_ = sink; }
  // The texts of those messages; none: the built-in ones.
  void SetResourceStrings(const ResourceStrings* strings) { strings_ = strings; }

  bool OpenLptLink(const std::string& name, LinkFaultControl& fault) override;
  void CloseLptLink() override;
  void LptWriteByte(std::uint8_t value, LinkFaultControl& fault) override;
  std::uint8_t LptReadByte(LinkFaultControl& fault) override;

  std::uint16_t LptBase() const { return LptBase_; }
  bool LptRequestEnabled() const { return LptRequestEnabled_; }

 private:
  bool BindLibrary();
  bool InitialiseBoard();
  bool AwaitAcknowledge(bool level);
  void AbandonOpen(bool resetPort);
  void LptServeRequest(std::uint8_t controlValue, LinkFaultControl& fault);
  void Out(std::uint16_t offset, std::uint8_t value);
  std::uint8_t In(std::uint16_t offset);
  bool Acknowledged();
  void Show(ResourceString id, std::initializer_list<std::string_view> arguments);

  PortDiscovery& discovery_;
  platform::ParallelPorts& ports_;
  platform::Clock& clock_;
  MessageSink* messages_ = nullptr;
  const ResourceStrings* strings_ = nullptr;

  platform::ParallelPortAccess access_;
  bool libraryLoaded_ = false;
  bool deviceOpen_ = false;
  std::uint16_t base_ = 0;  // the registers being driven, from the open on
  std::uint16_t LptBase_ = 0;
  bool LptRequestEnabled_ = false;
  LptWatchdog byteWatchdog_{clock_};
  LptWatchdog requestWatchdog_{clock_};
};

}  // namespace tolva::link
