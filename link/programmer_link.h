#pragma once

// The one link to the programmer: opened by port name, closed, and the byte
// stream on top of it. Over USB written bytes wait in a 4096-byte queue and
// reads are served from a 4096-byte buffer refilled one block at a time; over
// the parallel port every byte goes straight to the port handshake.

#include <array>
#include <cstdint>
#include <string>

#include "link/link_kind.h"
#include "link/lpt_transport.h"
#include "link/port_discovery.h"
#include "link/timer_service.h"
#include "link/transfer_trace.h"
#include "link/usb_transports.h"

namespace tolva::link {

inline constexpr std::uint16_t kBufferSize = 4096;
inline constexpr std::uint32_t kWriteTimeoutMs = 5000;
inline constexpr std::uint32_t kReadTimeoutMs = 10000;
inline constexpr std::uint32_t kFlushPeriodMs = 1000;
inline constexpr std::uint32_t kUsbReadRequest = 64;

class ProgrammerLink final : public LinkFaultControl {
 public:
  ProgrammerLink(PortDiscovery& discovery, UsbTransports& usb, LptTransport& lpt,
                 TimerService& timers)
      : discovery_(discovery), usb_(usb), lpt_(lpt), timers_(timers) {}
  ~ProgrammerLink() override;

  bool OpenPort(const std::string& name);
  void ClosePort();
  void WriteByte(std::uint8_t b);
  std::uint8_t ReadByte();
  void FlushOutput();
  void FlushTimerTick();
  // Forgets what waits in the output queue, unsent.
  void DiscardOutput() { OutputCount_ = 0; }

  // Why the last OpenPort's USB device was refused, where the system said.
  platform::OpenRefusal OpenRefusal() const { return refusal_; }

  bool IsUsbLink() const { return IsUsbKind(kind_); }
  bool IsLptLink() const { return kind_ == lkLpt; }
  TLinkKind Kind() const { return kind_; }

  void SetLinkFault() override { LinkFault_ = true; }
  void ClearLinkFault() override { LinkFault_ = false; }
  bool LinkFault() const override { return LinkFault_; }

  // Every transfer is also given to `trace` (none: no trace).
  void SetTrace(TransferTrace* trace) { trace_ = trace; }

  std::uint16_t OutputCount() const { return OutputCount_; }
  std::uint16_t InputUnread() const { return static_cast<std::uint16_t>(InputSize_ - InputPos_); }

 private:
  std::uint16_t RefillInput();
  void Trace(TransferDirection direction, const std::uint8_t* bytes, std::uint32_t count);

  PortDiscovery& discovery_;
  UsbTransports& usb_;
  LptTransport& lpt_;
  TimerService& timers_;
  TransferTrace* trace_ = nullptr;

  TLinkKind kind_ = lkNone;
  platform::OpenRefusal refusal_ = platform::OpenRefusal::kNone;
  bool LinkFault_ = false;
  std::array<std::uint8_t, kBufferSize> OutputBuffer_{};
  std::uint16_t OutputCount_ = 0;
  std::array<std::uint8_t, kBufferSize> InputBuffer_{};
  std::uint16_t InputSize_ = 0;
  std::uint16_t InputPos_ = 0;
  TimerService::TimerId FlushTimer_ = 0;
};

}  // namespace tolva::link
