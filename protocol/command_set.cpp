#include "protocol/command_set.h"

#include "protocol/voltage_code.h"

namespace tolva::protocol {

namespace {

constexpr std::uint8_t kIdle = 0x04;
constexpr std::uint8_t kSetVcc = 0x14;
constexpr std::uint8_t kSetVpp = 0x16;
constexpr std::uint8_t kSetPinMode = 0x43;
constexpr std::uint8_t kReadPin = 0x49;

}  // namespace

void CommandSet::SetVcc(double Volts) {
  SendCode(kSetVcc, VoltageCode(Volts, kVccCodesPerVolt));
}

void CommandSet::SetVpp(double Volts) {
  SendCode(kSetVpp, VoltageCode(Volts, kVppCodesPerVolt));
}

void CommandSet::SendCode(std::uint8_t command, std::uint16_t code) {
  link_.WriteByte(command);
  link_.WriteByte(static_cast<std::uint8_t>(code >> 8));
  link_.WriteByte(static_cast<std::uint8_t>(code & 0xFF));
  link_.FlushOutput();
}

void CommandSet::SetPinMode(std::uint8_t Pin, std::uint8_t Mode) {
  link_.WriteByte(kSetPinMode);
  link_.WriteByte(Pin);
  link_.WriteByte(Mode);
}

void CommandSet::ResetPins() {
  link_.WriteByte(kIdle);
}

bool CommandSet::ReadPinLevel(std::uint8_t Pin) {
  link_.WriteByte(kReadPin);
  link_.WriteByte(Pin);
  return link_.ReadByte() != 0;
}

}  // namespace tolva::protocol
