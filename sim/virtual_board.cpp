#include "sim/virtual_board.h"

#include <algorithm>

namespace tolva::sim {

namespace {

enum Command : std::uint8_t {
  kIdentify = 0x00,
  kNotice = 0x01,
  kIdle = 0x04,
  kQuery5 = 0x05,
  kFrec = 0x07,
  kSetVcc = 0x14,
  kSetVpp = 0x16,
  kSetPinMode = 0x43,
  kReadPin = 0x49,
};

constexpr std::uint8_t kModeHigh = 3;

// Bytes of a command, its own byte included; unknown commands are one byte.
std::size_t CommandLength(std::uint8_t command) {
  switch (command) {
    case kSetVcc:
    case kSetVpp:
    case kSetPinMode:
      return 3;
    case kReadPin:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

void VirtualBoard::Receive(std::span<const std::uint8_t> bytes) {
  AddToLog(true, bytes);
  for (std::uint8_t byte : bytes) {
    partial_.push_back(byte);
    if (partial_.size() == CommandLength(partial_.front())) {
      Execute(partial_);
      partial_.clear();
    }
  }
}

std::size_t VirtualBoard::Send(std::span<std::uint8_t> buffer) {
  std::size_t count = 0;
  while (count < buffer.size() && !answer_.empty()) {
    buffer[count++] = answer_.front();
    answer_.pop_front();
  }
  if (count > 0) AddToLog(false, buffer.first(count));
  return count;
}

// Trimmed to the last kLogKept once it holds twice as many: each transfer
// costs the same on average, and the latest ones stay.
void VirtualBoard::AddToLog(bool toBoard, std::span<const std::uint8_t> bytes) {
  if (log_.size() >= 2 * kLogKept) {
    const auto drop = log_.size() - kLogKept;
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  log_.push_back({toBoard, {bytes.begin(), bytes.end()}});
}

void VirtualBoard::QueueUnsolicited(std::span<const std::uint8_t> bytes) {
  answer_.insert(answer_.end(), bytes.begin(), bytes.end());
}

// With a wire on X1 the level comes from what the wire touches; each read
// counts, so that a wire that moves over time moves with the reads.
bool VirtualBoard::X1Level() {
  if (profile_.wiring.x1Wire.empty() && profile_.wiring.walkReads == 0) return x1High_;
  const auto& flipped = profile_.wiring.flippedReads;
  const bool noise = std::find(flipped.begin(), flipped.end(), x1Reads_) != flipped.end();
  const bool high = WireLevel(profile_.wiring, WirePoint(), pinModes_) != noise;
  ++x1Reads_;
  return high;
}

std::uint8_t VirtualBoard::PinMode(int pin) const {
  return pin >= 0 && pin < kPinCount ? pinModes_[static_cast<std::size_t>(pin)] : 0;
}

bool VirtualBoard::Answering() const {
  if (profile_.silent || stopped_) return false;
  return !profile_.answerLimit || commands_ <= *profile_.answerLimit;
}

void VirtualBoard::Answer(std::initializer_list<std::uint8_t> bytes) {
  if (Answering()) answer_.insert(answer_.end(), bytes);
}

void VirtualBoard::Execute(const std::vector<std::uint8_t>& command) {
  ++commands_;
  switch (command[0]) {
    case kIdentify:
      AnswerIdentity();
      break;
    case kNotice:
      if (Answering()) {
        answer_.insert(answer_.end(), profile_.notice.begin(), profile_.notice.end());
        answer_.push_back(0);
      }
      break;
    case kIdle:
      pinModes_.fill(0);
      vccCode_ = 0;
      vppCode_ = 0;
      break;
    case kQuery5:
      Answer({profile_.reply5[0], profile_.reply5[1], profile_.reply5[2], profile_.reply5[3]});
      break;
    case kFrec:
      Answer({profile_.frec});
      break;
    case kSetVcc:
      vccCode_ = static_cast<std::uint16_t>(command[1] << 8 | command[2]);
      break;
    case kSetVpp:
      vppCode_ = static_cast<std::uint16_t>(command[1] << 8 | command[2]);
      break;
    case kSetPinMode:
      if (command[1] < kPinCount) pinModes_[command[1]] = command[2];
      break;
    case kReadPin: {
      const bool high = command[1] == kX1Pin ? X1Level() : PinMode(command[1]) == kModeHigh;
      Answer({static_cast<std::uint8_t>(high ? 1 : 0)});
      break;
    }
    default:
      break;  // the firmware ignores what it does not know
  }
}

// Signature and identification bytes always; boot version and status unless
// the signature is foreign; the rest only with a status of 0.
void VirtualBoard::AnswerIdentity() {
  const auto& p = profile_;
  Answer({static_cast<std::uint8_t>(p.signature[0]), static_cast<std::uint8_t>(p.signature[1]),
          static_cast<std::uint8_t>(p.signature[2]), p.hardwareId,
          static_cast<std::uint8_t>(p.firmwareVersion >> 8),
          static_cast<std::uint8_t>(p.firmwareVersion & 0xFF), p.firmwareBuild});
  if (p.signature != "TVX") return;
  Answer({p.bootVersion, p.status});
  if (p.status != 0) return;
  Answer({p.chipSet, static_cast<std::uint8_t>(p.dateA & 0xFF),
          static_cast<std::uint8_t>(p.dateA >> 8), static_cast<std::uint8_t>(p.dateB & 0xFF),
          static_cast<std::uint8_t>(p.dateB >> 8)});
}

}  // namespace tolva::sim
