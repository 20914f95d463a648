/*
 * Drives a parallel port's registers directly to talk to a board. OpenLptLink checks the name
 * against the port list, binds the port-I/O library, opens the port device and runs the
 * initialisation handshake. After that, the byte methods handshake on the acknowledge bit and
 * serve board requests in between. base_ is set before the first register access because Out and
 * In add it to every offset; LptBase_ is set only after a complete open and is what marks the link
 * as open. Each failure after the library is bound releases what was taken through AbandonOpen.
 */
#include "link/lpt_link.h"

#include <charconv>

#include "link/lpt_registers.h"
#include "platform/text_pattern.h"

namespace tolva::link {

// Parses base 10, and the whole string must parse: "888" gives 888, while "888a", "0x378" and "
// 888" give 0. The upper bound keeps base + register offset within 16 bits.
std::uint16_t UsableLptBase(const std::string& value) {
  std::uint32_t base = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, base, 10);
  if (value.empty() || error != std::errc() || stop != end) return 0;
  if (base == 0 || base > kLptHighestBase) return 0;
  return static_cast<std::uint16_t>(base);
}

LptLink::~LptLink() {
  CloseLptLink();
}

bool LptLink::OpenLptLink(const std::string& name, LinkFaultControl& fault) {
  // The prefix check is case-sensitive, but the list lookup below ignores case.
  if (name.rfind("LPT", 0) != 0) return false;
  const auto list = discovery_.GetPortList(false);
  const auto index = list->IndexOfName(name);
  const std::uint16_t base = index ? UsableLptBase(list->Value(*index)) : 0;
  if (base == 0) return false;
  // An already open link is refused before any resource is taken, so the open link is left
  // untouched.
  if (LptBase_ != 0) return false;

  access_ = ports_.ForPort(name);
  if (access_.io == nullptr || access_.device == nullptr) return false;
  // If binding fails, nothing is open yet, so there is nothing to release.
  if (!BindLibrary()) return false;
  if (!access_.device->OpenPortDevice(name, base)) {
    Show(ResourceString::kPortUnavailable, {name});
    AbandonOpen(false);
    return false;
  }
  deviceOpen_ = true;
  // The fault is cleared here so that the watchdogs used by the handshake can start.
  fault.ClearLinkFault();
  base_ = base;
  // InitialiseBoard releases everything itself when it fails.
  if (!InitialiseBoard()) return false;
  LptBase_ = base;
  return true;
}

bool LptLink::BindLibrary() {
  platform::BindingFailure failure;
  switch (access_.io->Bind(failure)) {
    case platform::PortIo::Binding::kBound:
      libraryLoaded_ = true;
      return true;
    case platform::PortIo::Binding::kEntryMissing:
      Show(ResourceString::kCanNotLink, {failure.fileName, failure.shortName});
      return false;
    case platform::PortIo::Binding::kNotLoaded:
      return false;
  }
  // Reached only for a binding value outside the three listed cases.
  return false;
}

// Brings port and board into a known state: the data lines tried as input,
// the board reset, its request line read, then one answer awaited each way.
bool LptLink::InitialiseBoard() {
  Out(kLptControl, 0x0C);
  Out(kLptData, 0xAA);
  Out(kLptControl, 0x2C);
  clock_.Sleep(kLptSettleMs);
  if (In(kLptData) == 0xAA) {
    // The data lines did not turn to input: try again in byte mode.
    Out(kLptExtendedControl, kEcrByteMode);
    Out(kLptControl, 0x0C);
    Out(kLptData, 0xAA);
    Out(kLptControl, 0x2C);
    clock_.Sleep(kLptSettleMs);
    Out(kLptControl, 0x0C);
    Out(kLptExtendedControl, kEcrStandardMode);
    Out(kLptControl, 0x0C);
  }
  Out(kLptExtendedControl, kEcrByteMode);
  Out(kLptControl, 0x08);
  clock_.Sleep(kLptSettleMs);
  Out(kLptControl, 0x00);
  clock_.Sleep(kLptSettleMs);
  Out(kLptControl, 0x08);
  clock_.Sleep(kLptSettleMs);
  Out(kLptControl, 0x09);
  Out(kLptControl, 0x01);
  // Requests are served later only if the request bit read low at this point.
  LptRequestEnabled_ = (In(kLptStatus) & kStatusRequest) == 0;
  clock_.Sleep(kLptSettleMs);
  // An acknowledge already high before the board was asked means no usable answer, so the open
  // fails without resetting the port.
  if (Acknowledged()) {
    AbandonOpen(false);
    return false;
  }
  Out(kLptControl, 0x00);
  if (!AwaitAcknowledge(true)) {
    AbandonOpen(true);
    return false;
  }
  Out(kLptControl, 0x02);
  if (!AwaitAcknowledge(false)) {
    AbandonOpen(true);
    return false;
  }
  Out(kLptControl, 0x00);
  return true;
}

// At most 100 polls, 10 ms apart, until status bit 7 shows `level`.
bool LptLink::AwaitAcknowledge(bool level) {
  // 100 polls at 10 ms each wait about one second per level.
  for (std::uint32_t poll = 0; poll < kLptPollCount; ++poll) {
    if (Acknowledged() == level) return true;
    clock_.Sleep(kLptPollPauseMs);
  }
  return false;
}

// Releases what a failed open took; with `resetPort` the port is first put
// back into standard mode with its lines at rest.
void LptLink::AbandonOpen(bool resetPort) {
  if (resetPort) {
    Out(kLptControl, 0x0C);
    Out(kLptExtendedControl, kEcrStandardMode);
  }
  // The library is unbound only if it was bound, because Out would need it.
  if (libraryLoaded_) access_.io->Unbind();
  libraryLoaded_ = false;
  if (deviceOpen_) access_.device->ClosePortDevice();
  deviceOpen_ = false;
  base_ = 0;
}

void LptLink::CloseLptLink() {
  // The port lines are reset only while the library is bound, since Out goes through it.
  if (libraryLoaded_) {
    Out(kLptControl, 0x0C);
    Out(kLptExtendedControl, kEcrStandardMode);
    access_.io->Unbind();
    libraryLoaded_ = false;
  }
  LptBase_ = 0;
  base_ = 0;
  if (deviceOpen_) {
    access_.device->ClosePortDevice();
    deviceOpen_ = false;
  }
}

void LptLink::LptWriteByte(std::uint8_t value, LinkFaultControl& fault) {
  // This restarts for each byte; with the fault already set, TimedOut is true at once, so both
  // loops below end immediately.
  byteWatchdog_.Start(fault);
  Out(kLptData, value);
  Out(kLptControl, 0x01);
  for (;;) {
    LptServeRequest(0x01, fault);
    if (Acknowledged() || byteWatchdog_.TimedOut(fault)) break;
  }
  Out(kLptControl, 0x00);
  // Waits for the board to drop its acknowledge before the next byte.
  while (Acknowledged() && !byteWatchdog_.TimedOut(fault)) {
  }
}

std::uint8_t LptLink::LptReadByte(LinkFaultControl& fault) {
  byteWatchdog_.Start(fault);
  Out(kLptControl, 0x20);
  Out(kLptControl, 0x22);
  for (;;) {
    LptServeRequest(0x22, fault);
    if (Acknowledged() || byteWatchdog_.TimedOut(fault)) break;
  }
  // The data lines are sampled while the acknowledge is still high.
  const std::uint8_t result = In(kLptData);
  Out(kLptControl, 0x20);
  while (Acknowledged() && !byteWatchdog_.TimedOut(fault)) {
  }
  Out(kLptControl, 0x00);
  return result;
}

void LptLink::LptServeRequest(std::uint8_t controlValue, LinkFaultControl& fault) {
  // The request watchdog is separate, so serving a request does not reset the byte watchdog.
  if (!LptRequestEnabled_) return;
  if ((In(kLptStatus) & kStatusRequest) == 0) return;
  requestWatchdog_.Start(fault);
  Out(kLptExtendedControl, kEcrStandardMode);
  Out(kLptControl, 0x08);
  while ((In(kLptStatus) & kStatusRequest) != 0 && !requestWatchdog_.TimedOut(fault)) {
  }
  Out(kLptExtendedControl, kEcrByteMode);
  // Restores the control value the calling handshake was holding.
  Out(kLptControl, controlValue);
}

void LptLink::Out(std::uint16_t offset, std::uint8_t value) {
  // Truncation to 16 bits never changes the address for a base accepted by UsableLptBase.
  access_.io->Out32(static_cast<std::uint16_t>(base_ + offset), value);
}

std::uint8_t LptLink::In(std::uint16_t offset) {
  return static_cast<std::uint8_t>(access_.io->Inp32(static_cast<std::uint16_t>(base_ + offset)) &
                                   0xFF);
}

bool LptLink::Acknowledged() {
  return (In(kLptStatus) & kStatusAcknowledge) != 0;
}

void LptLink::Show(ResourceString id, std::initializer_list<std::string_view> arguments) {
  if (messages_ != nullptr) {
    // Without strings_, the built-in patterns are filled with the arguments.
    const std::string pattern = strings_ != nullptr ? strings_->Pattern(id) : BuiltInPattern(id);
    messages_->ShowMessage(platform::FillPattern(pattern, arguments));
  }
}

}  // namespace tolva::link
