#include "sim/virtual_parallel_port.h"

#include "platform/parallel_port_registers.h"

namespace tolva::sim {

namespace {

using platform::kLptControl;
using platform::kLptData;
using platform::kLptExtendedControl;
using platform::kLptStatus;

constexpr std::uint8_t kStatusIdle = 0x1F;  // the lines the board leaves alone
constexpr std::uint8_t kEcrMode000 = 0x15;
constexpr std::uint8_t kEcrMode001 = 0x35;

}  // namespace

VirtualParallelPort::VirtualParallelPort(VirtualBoard& board, std::uint16_t base)
    : board_(board),
      base_(base),
      profile_(board.Profile()),
      ecr_(profile_.lptReadbackAa ? kEcrMode000 : kEcrMode001) {}

platform::PortIo::Binding VirtualParallelPort::Bind(std::string&) {
  bound_ = true;
  return Binding::kBound;
}

bool VirtualParallelPort::OpenPortDevice(const std::string&, std::uint16_t base) {
  if (deviceHeld_ || deviceOpen_ || base != base_) return false;
  deviceOpen_ = true;
  return true;
}

void VirtualParallelPort::Out32(std::uint16_t address, std::uint16_t value) {
  const auto byte = static_cast<std::uint8_t>(value & 0xFF);
  ++accesses_;
  Record(RegisterAccess::kWrite, address, byte);
  const std::uint16_t offset = static_cast<std::uint16_t>(address - base_);
  if (offset == kLptData) {
    data_ = byte;
  } else if (offset == kLptControl) {
    WriteControl(byte);
  } else if (offset == kLptExtendedControl) {
    ecr_ = byte;
  }
}

std::uint16_t VirtualParallelPort::Inp32(std::uint16_t address) {
  ++accesses_;
  const std::uint16_t offset = static_cast<std::uint16_t>(address - base_);
  std::uint8_t value = 0xFF;  // no port answers there
  if (offset == kLptData) {
    value = Data();
  } else if (offset == kLptStatus) {
    value = Status();
  } else if (offset == kLptControl) {
    value = control_;
  } else if (offset == kLptExtendedControl) {
    value = ecr_;
  }
  Record(RegisterAccess::kRead, address, value);
  return value;
}

// With control bit 5 in byte mode the data lines are inputs and show what
// the board drives (nothing: all high); otherwise they show the latch.
std::uint8_t VirtualParallelPort::Data() const {
  if (platform::DataLinesInput(control_, ecr_)) return presented_.value_or(0xFF);
  return data_;
}

std::uint8_t VirtualParallelPort::Status() {
  if (phase_ == Phase::kHello && helloStep_ > 0) {
    // The board answers the host's hello only at the poll the profile gives.
    if (++statusReads_ >= profile_.lptAnswerPoll && !(helloStep_ == 2 && keepAcknowledge_)) {
      ack_ = helloStep_ == 1;
      if (helloStep_ == 2) {
        phase_ = Phase::kReady;
        bytes_ = 0;
      }
    }
  }
  std::uint8_t status = kStatusIdle;
  if (ack_) status |= 0x80;
  if (request_ || profile_.lptRequestHeld) status |= 0x20;
  return status;
}

void VirtualParallelPort::WriteControl(std::uint8_t value) {
  const std::uint8_t previous = control_;
  control_ = value;
  if ((value & 0x0F) == 0x0C) {
    // The lines at rest: the board lets go of everything.
    phase_ = Phase::kOffline;
    ack_ = false;
    request_ = false;
    deferred_ = false;
    presented_.reset();
    return;
  }
  if (phase_ == Phase::kReady) {
    OnReadyControl(previous, value);
  } else if (value == 0x09 && !profile_.silent) {
    phase_ = Phase::kArming;
  } else if (value == 0x01 && phase_ == Phase::kArming) {
    phase_ = Phase::kHello;
    helloStep_ = 0;
    ack_ = profile_.lptBusyAtOpen;
  } else if (phase_ == Phase::kHello) {
    OnHelloControl(value);
  }
}

void VirtualParallelPort::OnHelloControl(std::uint8_t value) {
  if (value == 0x00 && helloStep_ == 0) {
    helloStep_ = 1;
  } else if (value == 0x02 && helloStep_ == 1) {
    helloStep_ = 2;
  } else {
    return;
  }
  statusReads_ = 0;
}

void VirtualParallelPort::OnReadyControl(std::uint8_t previous, std::uint8_t value) {
  switch (value) {
    case 0x01:  // a byte to the board
      if (BeginByte()) {
        board_.Receive({&data_, 1});
        ack_ = true;
      }
      break;
    case 0x22:  // a byte from the board, when it has one
      if (BeginByte() && board_.Waiting() > 0) {
        std::uint8_t byte = 0;
        board_.Send({&byte, 1});
        presented_ = byte;
        ack_ = true;
      }
      break;
    case 0x00:
    case 0x20:
      if (previous == 0x01 || previous == 0x22) {
        ack_ = false;
        presented_.reset();
      }
      break;
    case 0x08:  // the host serves the request
      if (!profile_.lptRequestStuck) request_ = false;
      break;
    default:
      break;
  }
}

// A strobe of a new byte, or the same strobe again once a request that held
// it back has been served. True when the board takes part in the byte now.
bool VirtualParallelPort::BeginByte() {
  if (deferred_) {
    if (request_) return false;
    deferred_ = false;
  } else {
    ++bytes_;
    if (profile_.lptRequestAt && bytes_ == *profile_.lptRequestAt) {
      request_ = true;
      deferred_ = true;
      return false;
    }
  }
  return !Deaf();
}

bool VirtualParallelPort::Deaf() const {
  return profile_.lptAckLimit && bytes_ > *profile_.lptAckLimit;
}

void VirtualParallelPort::NotePause(std::uint32_t milliseconds) {
  if (!keepLog_) return;
  log_.push_back({RegisterAccess::kPause, static_cast<std::uint16_t>(milliseconds), 0, 1});
}

void VirtualParallelPort::Record(RegisterAccess::Kind kind, std::uint16_t address,
                                 std::uint8_t value) {
  if (!keepLog_) return;
  if (kind == RegisterAccess::kRead && !log_.empty()) {
    RegisterAccess& last = log_.back();
    if (last.kind == kind && last.address == address && last.value == value) {
      ++last.times;
      return;
    }
  }
  log_.push_back({kind, address, value, 1});
}

}  // namespace tolva::sim
