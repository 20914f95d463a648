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

// Noted before the first byte: a command cut off half-way may still have
// reached the board.
void CommandSet::SendCode(std::uint8_t command, std::uint16_t code) {
  NotePowering();
  link_.WriteByte(command);
  link_.WriteByte(static_cast<std::uint8_t>(code >> 8));
  link_.WriteByte(static_cast<std::uint8_t>(code & 0xFF));
  Flush();
}

void CommandSet::SetPinMode(std::uint8_t Pin, std::uint8_t Mode) {
  NotePowering();
  link_.WriteByte(kSetPinMode);
  link_.WriteByte(Pin);
  link_.WriteByte(Mode);
}

void CommandSet::Idle() {
  if (LinkFault() || !Powered()) return;
  ResetPins();
  Flush();
}

void CommandSet::ResetPins() {
  link_.WriteByte(kIdle);
  idleQueued_ = true;
}

bool CommandSet::ReadPinLevel(std::uint8_t Pin) {
  link_.WriteByte(kReadPin);
  link_.WriteByte(Pin);
  const bool high = link_.ReadByte() != 0;
  NoteSent();  // the read sent the queue before it
  return high;
}

void CommandSet::Flush() {
  link_.FlushOutput();
  NoteSent();
}

void CommandSet::NotePowering() {
  powered_ = true;
  idleQueued_ = false;
}

void CommandSet::NoteSent() {
  if (link_.Link().OutputCount() != 0) return;  // still queued: a read found its answer waiting
  if (idleQueued_ && !LinkFault()) powered_ = false;
  idleQueued_ = false;
}

}  // namespace tolva::protocol
