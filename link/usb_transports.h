#pragma once

// Carries the byte stream over whichever of the three USB driver stacks
// answers for a device path: WinUSB, then the endpoint files, then D2XX.

#include <cstdint>
#include <span>
#include <string>

#include "link/link_kind.h"
#include "platform/clock.h"
#include "platform/usb_drivers.h"

namespace tolva::link {

inline constexpr std::uint8_t kInputPipe = 0x81;
inline constexpr std::uint8_t kOutputPipe = 0x01;
inline constexpr std::size_t kDescriptorBufferSize = 64;
inline constexpr std::size_t kMaxProductChars = 31;
inline constexpr std::uint32_t kEndpointDescriptorControlCode = 0x00226004;
inline constexpr const char* kEndpointFileSuffix = "\\MCHP_EP1";
inline constexpr const char* kProductPrefix = "Norvalis-";
inline constexpr const char* kD2xxDescriptions[] = {"KordUSB for Norvalis",
                                                    "USB Interface for Zelmo Programmer"};
inline constexpr std::uint32_t kD2xxOpenPauseMs = 1000;
inline constexpr std::uint32_t kBlockBufferSize = 4096;

// The product string of a USB string descriptor: the first (bLength - 2) / 2
// UTF-16LE characters, at most 31, as UTF-8; empty unless byte 1 is 3.
std::string DecodeProductString(std::span<const std::uint8_t> descriptor);
bool HasProductPrefix(const std::string& product);

class UsbTransports {
 public:
  UsbTransports(platform::UsbDrivers drivers, platform::Clock& clock)
      : drivers_(drivers), clock_(clock) {}

  // Opens the first transport that opens for the path; the kind it opened,
  // or lkNone with nothing left open.
  TLinkKind OpenUsbLink(const std::string& path);
  // Why the last OpenUsbLink found its device refused, where the system said.
  platform::OpenRefusal LastRefusal() const { return refusal_; }
  // Through the transport of `kind`; 0 when it is not a USB kind. At most
  // `count` bytes, except over D2XX, where `count` is the least the read waits
  // for and it takes everything queued; never more than `buffer` holds.
  std::uint32_t UsbReadBlock(TLinkKind kind, std::span<std::uint8_t> buffer, std::uint32_t count,
                             std::uint32_t timeoutMs);
  std::uint32_t UsbWriteBlock(TLinkKind kind, const std::uint8_t* buffer, std::uint32_t count,
                              std::uint32_t timeoutMs);
  // The bytes waiting in the D2XX receive queue; false when the query fails.
  bool D2xxQueueCount(std::uint32_t& count);
  // Releases the transport of `kind`.
  void CloseUsbLink(TLinkKind kind);

 private:
  bool OpenWinUsb(const std::string& path);
  std::string ReadWinUsbProduct();
  void CloseWinUsb();
  bool OpenMchpFiles(const std::string& path);
  std::string ReadMchpProduct(const std::string& path);
  void CloseMchpFiles();
  bool OpenD2xx();
  bool ConfigureD2xx();
  void CloseD2xx();
  std::uint32_t D2xxReadBlock(std::span<std::uint8_t> buffer, std::uint32_t count,
                              std::uint32_t timeoutMs);
  std::uint32_t D2xxWriteBlock(const std::uint8_t* buffer, std::uint32_t count);

  platform::UsbDrivers drivers_;
  platform::Clock& clock_;
  platform::OpenRefusal refusal_ = platform::OpenRefusal::kNone;
  bool d2xxOpen_ = false;
};

// Finishes an overlapped-style transfer: the count when it completes in time,
// 0 on end-of-file, 0 after abandoning it on a time-out or failure.
std::uint32_t CompleteTransfer(platform::TransferStart start, std::uint32_t requested,
                               std::uint32_t timeoutMs);

}  // namespace tolva::link
