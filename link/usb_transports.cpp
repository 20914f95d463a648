/*
 * Opens one USB transport for a device path, trying WinUSB, then the endpoint files, then D2XX,
 * and checks the product string on the first two. OpenUsbLink returns a TLinkKind that the caller
 * passes back to UsbReadBlock, UsbWriteBlock and CloseUsbLink, which switch on it to reach the
 * matching driver. WinUSB and endpoint-file transfers start in the driver and finish in
 * CompleteTransfer under a time-out, while D2XX polls its receive queue against clock_. refusal_
 * keeps the first reason a device was refused during the last open, and d2xxOpen_ tells CloseD2xx
 * whether a device handle must be reset and closed.
 */
#include "link/usb_transports.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/utf16_text.h"

namespace tolva::link {

namespace {

constexpr std::uint8_t kStringDescriptorType = 3;
constexpr std::uint8_t kProductStringIndex = 2;
constexpr std::uint16_t kEnglishUs = 0x0409;
constexpr std::uint8_t kD2xxLatencyMs = 1;
constexpr std::uint32_t kD2xxDrainTimeoutMs = 1;
constexpr std::uint32_t kD2xxReadTimeoutMs = 10000;
constexpr std::uint32_t kD2xxWriteTimeoutMs = 5000;
// The drain of stale bytes at an open ends after this long or this many
// reads; a chip that is still sending then fails the open instead of hanging it.
constexpr std::uint32_t kD2xxDrainLimitMs = 1000;
constexpr int kD2xxDrainReads = 64;

}  // namespace

std::string DecodeProductString(std::span<const std::uint8_t> descriptor) {
  if (descriptor.size() < 2 || descriptor[1] != kStringDescriptorType) return {};
  const std::size_t length = descriptor[0];
  // The character count is the smallest of what bLength declares, 31, and what the span holds: a
  // length byte of 10 in a 64-byte span gives (10 - 2) / 2 = 4 characters, and a length byte below
  // 2 gives none.
  std::size_t chars = length < 2 ? 0 : (length - 2) / 2;
  chars = std::min({chars, kMaxProductChars, (descriptor.size() - 2) / 2});
  std::u16string units;
  for (std::size_t i = 0; i < chars; ++i) {
    // Each character is two bytes, low byte first.
    units += static_cast<char16_t>(descriptor[2 + 2 * i] | descriptor[3 + 2 * i] << 8);
  }
  return platform::Utf8FromUtf16(units);
}

bool HasProductPrefix(const std::string& product) {
  // rfind starting at position 0 can only match at the start, so this is a prefix test.
  return product.rfind(kProductPrefix, 0) == 0;
}

std::uint32_t CompleteTransfer(platform::TransferStart start, std::uint32_t requested,
                               std::uint32_t timeoutMs) {
  using platform::TransferStatus;
  std::uint32_t count = 0;
  switch (start.status) {
    case TransferStatus::kDone:
      count = start.count;
      break;
    case TransferStatus::kEndOfFile:
      break;
    // A pending transfer is waited for up to timeoutMs. When the wait fails, the transfer is
    // abandoned and counts as 0. A kPending start with no pending object also gives 0.
    case TransferStatus::kPending:
      if (start.pending && start.pending->Wait(timeoutMs)) {
        count = start.pending->CompletedCount();
      } else if (start.pending) {
        start.pending->Abandon();
      }
      break;
    case TransferStatus::kFailed:
      // A failed start that still carries a pending object is abandoned here too.
      if (start.pending) start.pending->Abandon();
      break;
  }
  // A driver never gets to report more than was asked for.
  return std::min(count, requested);
}

TLinkKind UsbTransports::OpenUsbLink(const std::string& path) {
  // Reset first, so LastRefusal reports only causes found in this attempt.
  refusal_ = platform::OpenRefusal::kNone;
  if (OpenWinUsb(path)) {
    // A WinUSB device that opens but lacks the prefix is closed, and the endpoint files and D2XX
    // are not tried.
    if (HasProductPrefix(ReadWinUsbProduct())) return lkWinUsb;
    CloseWinUsb();
    return lkNone;  // a foreign board ends the attempt
  }
  if (OpenMchpFiles(path)) {
    if (HasProductPrefix(ReadMchpProduct(path))) return lkMchpFile;
    CloseMchpFiles();
    return lkNone;
  }
  return OpenD2xx() ? lkD2xx : lkNone;
}

bool UsbTransports::OpenWinUsb(const std::string& path) {
  auto* winUsb = drivers_.winUsb;
  // A missing driver or a failed Bind moves on to the next transport without recording a refusal.
  if (winUsb == nullptr || !winUsb->Bind()) return false;
  // Each failure undoes the steps already taken, in reverse order: unbind after a failed open,
  // close and then unbind after a failed Initialize.
  if (!winUsb->OpenDevice(path)) {
    refusal_ = winUsb->LastRefusal();
    winUsb->Unbind();
    return false;
  }
  if (!winUsb->Initialize()) {
    refusal_ = winUsb->LastRefusal();
    winUsb->CloseDevice();
    winUsb->Unbind();
    return false;
  }
  return true;
}

std::string UsbTransports::ReadWinUsbProduct() {
  std::array<std::uint8_t, kDescriptorBufferSize> answer{};
  std::uint32_t length = 0;
  // Asks for string descriptor 2 in US English. The returned length is clamped to the buffer
  // before decoding, so a larger reported length cannot run past the span.
  if (!drivers_.winUsb->GetDescriptor(kStringDescriptorType, kProductStringIndex, kEnglishUs,
                                      answer, length)) {
    return {};
  }
  return DecodeProductString(
      std::span(answer.data(), std::min<std::size_t>(length, answer.size())));
}

void UsbTransports::CloseWinUsb() {
  // Free runs before the device is closed and the driver unbound, the reverse of the order in
  // OpenWinUsb.
  drivers_.winUsb->Free();
  drivers_.winUsb->CloseDevice();
  drivers_.winUsb->Unbind();
}

bool UsbTransports::OpenMchpFiles(const std::string& path) {
  auto* files = drivers_.endpointFiles;
  if (files == nullptr) return false;
  const std::string name = path + kEndpointFileSuffix;
  const bool reading = files->OpenReadFile(name);
  const bool writing = files->OpenWriteFile(name);
  if (reading && writing) return true;
  CloseMchpFiles();  // either half alone is of no use
  return false;
}

std::string UsbTransports::ReadMchpProduct(const std::string& path) {
  // The request bytes are the descriptor type, the string index, then the language id with its low
  // byte first.
  const std::array<std::uint8_t, 4> request{kStringDescriptorType, kProductStringIndex,
                                            kEnglishUs & 0xFF, kEnglishUs >> 8};
  std::array<std::uint8_t, kDescriptorBufferSize> answer{};
  const std::uint32_t length =
      drivers_.endpointFiles->DeviceControl(path, kEndpointDescriptorControlCode, request, answer);
  // A zero length gives an empty product, which OpenUsbLink rejects.
  if (length == 0) return {};
  return DecodeProductString(
      std::span(answer.data(), std::min<std::size_t>(length, answer.size())));
}

void UsbTransports::CloseMchpFiles() {
  drivers_.endpointFiles->CloseReadFile();
  drivers_.endpointFiles->CloseWriteFile();
}

bool UsbTransports::OpenD2xx() {
  auto* d2xx = drivers_.d2xx;
  if (d2xx == nullptr || !d2xx->Bind()) return false;
  bool opened = false;
  // Each description is tried in order, and the loop stops at the first one that opens.
  for (const char* description : kD2xxDescriptions) {
    if (d2xx->OpenByDescription(description) == platform::D2xxDriver::kOk) {
      opened = true;
      break;
    }
    // The first cause told is kept: the other description's board is most often absent.
    if (refusal_ == platform::OpenRefusal::kNone) refusal_ = d2xx->LastRefusal();
  }
  if (!opened) {
    d2xx->Unbind();
    return false;
  }
  // A failed configuration closes and unbinds the device, and d2xxOpen_ stays false.
  if (!ConfigureD2xx()) {
    d2xx->Close();
    d2xx->Unbind();
    return false;
  }
  // This is set only after full configuration, so CloseD2xx resets and closes only a device that
  // OpenD2xx finished opening.
  d2xxOpen_ = true;
  return true;
}

// Latency, reset, a drain of whatever the device sent before, the working
// time-outs, and the pause the device needs before its first command.
bool UsbTransports::ConfigureD2xx() {
  auto* d2xx = drivers_.d2xx;
  constexpr auto kOk = platform::D2xxDriver::kOk;
  // The 1 ms time-outs make each drain read return almost at once when nothing is queued.
  if (d2xx->SetLatencyTimer(kD2xxLatencyMs) != kOk || d2xx->ResetDevice() != kOk ||
      d2xx->SetTimeouts(kD2xxDrainTimeoutMs, kD2xxDrainTimeoutMs) != kOk) {
    return false;
  }
  std::array<std::uint8_t, 1> scratch{};
  const std::uint32_t start = clock_.TickCount();
  // Reads one byte at a time until a read fails or returns nothing. The 64th byte read, or 1000 ms
  // of ticks while bytes keep coming, fails the configuration. The unsigned tick difference
  // survives a wrap: a start of 0xFFFFFF00 and a now of 0x000002E8 give 0x3E8, which is 1000.
  for (int reads = 1;; ++reads) {
    std::uint32_t read = 0;
    if (d2xx->Read(scratch, read) != kOk || read == 0) break;
    if (reads == kD2xxDrainReads || clock_.TickCount() - start >= kD2xxDrainLimitMs) return false;
  }
  if (d2xx->SetTimeouts(kD2xxReadTimeoutMs, kD2xxWriteTimeoutMs) != kOk) return false;
  std::uint32_t userAreaSize = 0;
  d2xx->UserAreaSize(userAreaSize);
  // The pause goes through clock_, so a manual test clock controls it.
  clock_.Sleep(kD2xxOpenPauseMs);
  return true;
}

void UsbTransports::CloseD2xx() {
  if (d2xxOpen_) {
    // Reset and close run only for a fully opened device; Unbind runs either way.
    drivers_.d2xx->ResetDevice();
    drivers_.d2xx->Close();
    d2xxOpen_ = false;
  }
  drivers_.d2xx->Unbind();
}

std::uint32_t UsbTransports::UsbReadBlock(TLinkKind kind, std::span<std::uint8_t> buffer,
                                          std::uint32_t count, std::uint32_t timeoutMs) {
  // The buffer and the count are both capped at 4096 and at the buffer's size: a 10000-byte buffer
  // with a count of 6000 becomes 4096 and 4096.
  buffer = buffer.first(std::min<std::size_t>(buffer.size(), kBlockBufferSize));
  count = std::min(count, static_cast<std::uint32_t>(buffer.size()));
  switch (kind) {
    case lkWinUsb:
      return CompleteTransfer(drivers_.winUsb->ReadPipe(kInputPipe, buffer.data(), count), count,
                              timeoutMs);
    case lkMchpFile:
      return CompleteTransfer(drivers_.endpointFiles->Read(buffer.data(), count), count, timeoutMs);
    case lkD2xx:
      return D2xxReadBlock(buffer, count, timeoutMs);
    default:
      return 0;
  }
}

std::uint32_t UsbTransports::UsbWriteBlock(TLinkKind kind, const std::uint8_t* buffer,
                                           std::uint32_t count, std::uint32_t timeoutMs) {
  switch (kind) {
    case lkWinUsb:
      return CompleteTransfer(drivers_.winUsb->WritePipe(kOutputPipe, buffer, count), count,
                              timeoutMs);
    case lkMchpFile:
      return CompleteTransfer(drivers_.endpointFiles->Write(buffer, count), count, timeoutMs);
    case lkD2xx:
      // timeoutMs is not passed on; the driver's write time-out set by ConfigureD2xx applies.
      return D2xxWriteBlock(buffer, count);
    default:
      return 0;
  }
}

bool UsbTransports::D2xxQueueCount(std::uint32_t& count) {
  // count is zeroed first, so a caller sees 0 when the driver is missing or the query fails.
  count = 0;
  return drivers_.d2xx != nullptr && drivers_.d2xx->QueueStatus(count) == platform::D2xxDriver::kOk;
}

// Waiting rule: the read waits until the receive queue holds at least the
// count asked for and at least one byte, then takes everything queued (up to
// the buffer). So the bytes of an answer come as soon as they arrive, as
// over the other transports, and a board that answers nothing gives 0 once
// the time-out has passed. The queue is polled without pausing.
std::uint32_t UsbTransports::D2xxReadBlock(std::span<std::uint8_t> buffer, std::uint32_t count,
                                           std::uint32_t timeoutMs) {
  // A count of 0 still waits for one byte.
  const std::uint32_t wanted = std::max<std::uint32_t>(count, 1);
  const std::uint32_t start = clock_.TickCount();
  std::uint32_t queued = 0;
  for (;;) {
    // A failed query gives 0 at once, even if bytes were queued.
    if (drivers_.d2xx->QueueStatus(queued) != platform::D2xxDriver::kOk) return 0;
    if (queued >= wanted) break;
    // The loop ends only when strictly more than timeoutMs has passed. Whatever is then queued is
    // taken: with a count of 8 and 3 bytes queued at the time-out, 3 bytes are read.
    if (clock_.TickCount() - start > timeoutMs) break;
  }
  if (queued == 0) return 0;
  const auto taken = buffer.first(std::min<std::size_t>(queued, buffer.size()));
  std::uint32_t read = 0;
  drivers_.d2xx->Read(taken, read);
  // Clamped to the span handed to Read.
  return std::min(read, static_cast<std::uint32_t>(taken.size()));
}

std::uint32_t UsbTransports::D2xxWriteBlock(const std::uint8_t* buffer, std::uint32_t count) {
  std::uint32_t written = 0;
  drivers_.d2xx->Write(buffer, count, written);
  // A written count reported above count is clamped to count.
  return std::min(written, count);
}

void UsbTransports::CloseUsbLink(TLinkKind kind) {
  switch (kind) {
    case lkWinUsb:
      CloseWinUsb();
      break;
    case lkMchpFile:
      CloseMchpFiles();
      break;
    case lkD2xx:
      CloseD2xx();
      break;
    // Any other kind, lkNone included, releases nothing.
    default:
      break;
  }
}

}  // namespace tolva::link
