/*
 * Opens and identifies the programmer for Connection, which keeps two status strings and a
 * lost-link flag for the screen. ConnectTo resets them, identifies the programmer, and on each
 * kind of failure closes the link and reports it through the message sink. LoseLink and Disconnect
 * tear the link down, and RefusalLine and ModelLine build the texts.
 */
#include "protocol/connection.h"

#include <cstdio>

#include "protocol/messages.h"
#include "protocol/model_catalogue.h"

namespace tolva::protocol {

namespace {

constexpr std::uint8_t kIdleCommand = 0x04;

}  // namespace

std::string RefusalLine(platform::OpenRefusal refusal) {
  switch (refusal) {
    case platform::OpenRefusal::kNoPermission:
      return kNoPermissionLine;
    case platform::OpenRefusal::kBusy:
      return kBusyLine;
    case platform::OpenRefusal::kNotFound:
      return kNotFoundLine;
    default:
      return {};
  }
}

std::string ModelLine(const TProgrammerInfo& info) {
  const std::string model = FindModelName(info.HardwareId, info.ChipSet);
  char line[256];
  // The firmware version splits into high and low byte, and the boot version into high and low
  // nibble: firmware 0x0102 reads 1.2 and boot 0x21 reads 2.1. The line is cut at 255 characters.
  std::snprintf(
      line, sizeof line, "%s версия %u.%u.%u, зарузчик %u.%u", model.c_str(),
      static_cast<unsigned>(info.FirmwareVersion >> 8),
      static_cast<unsigned>(info.FirmwareVersion & 0xFF), static_cast<unsigned>(info.FirmwareBuild),
      static_cast<unsigned>(info.BootVersion >> 4), static_cast<unsigned>(info.BootVersion & 0x0F));
  return line;
}

int Connection::ConnectTo(const std::string& PortName) {
  usbState_.clear();
  model_.clear();
  linkLost_ = false;
  const int code = identification_.IdentifyProgrammer(PortName);
  // The refusal is read from the link only when identification failed. Otherwise it is reset to
  // kNone, so an older cause does not linger.
  refusal_ = code <= 0 ? link_.Link().OpenRefusal() : platform::OpenRefusal::kNone;
  if (code <= 0) {
    const std::string cause = RefusalLine(refusal_);
    messages_.ShowMessage(cause.empty() ? std::string(kNoLinkMessage)
                                        : std::string(kNoLinkMessage) + "\n" + cause);
    return code;
  }
  usbState_ = kStatusFound;
  if (code != kIdentified) {
    link_.ClosePort();
    return code;
  }
  if (LinkFaulted()) {
    LoseLink();
    return 1;
  }
  usbState_ = kStatusConnected;
  model_ = ModelLine(identification_.ProgrammerInfo);
  return code;
}

void Connection::LoseLink() {
  linkLost_ = true;
  link::ProgrammerLink& link = link_.Link();
  // What waits in the queue was meant for a board that no longer answered.
  link.DiscardOutput();
  // The fault flag is cleared before the single idle byte is written and flushed. Unlike
  // Disconnect, the status stays "found" rather than empty.
  link.ClearLinkFault();
  link_.WriteByte(kIdleCommand);
  link_.FlushOutput();
  link_.ClosePort();
  usbState_ = kStatusFound;
  model_.clear();
  messages_.ShowMessage(kLinkLostMessage);
}

void Connection::Disconnect() {
  link_.ClosePort();
  usbState_.clear();
  model_.clear();
}

}  // namespace tolva::protocol
