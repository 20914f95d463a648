#include "link/programmer_link.h"

#include <algorithm>

namespace tolva::link {

ProgrammerLink::~ProgrammerLink() {
  ClosePort();
}

bool ProgrammerLink::OpenPort(const std::string& name) {
  if (kind_ != lkNone) return false;
  refusal_ = platform::OpenRefusal::kNone;
  const auto list = discovery_.GetPortList(false);
  const auto index = list->IndexOfName(name);
  if (!index) return false;
  const std::string& entry = list->Text(*index);
  if (entry.rfind("USB", 0) == 0) {
    // Emptied before any transport is tried, so a failed open leaves them empty too.
    OutputCount_ = 0;
    InputPos_ = 0;
    InputSize_ = 0;
    ClearLinkFault();
    kind_ = usb_.OpenUsbLink(list->Value(*index));
    if (kind_ == lkNone) {
      refusal_ = usb_.LastRefusal();
      return false;
    }
    // A refused timer leaves the link open; output then leaves on the other occasions.
    FlushTimer_ = timers_.StartPeriodic(kFlushPeriodMs, [this] { FlushTimerTick(); });
    return true;
  }
  if (!lpt_.OpenLptLink(list->Name(*index), *this)) return false;
  kind_ = lkLpt;
  return true;
}

void ProgrammerLink::ClosePort() {
  if (IsUsbLink()) {
    if (FlushTimer_ != 0) timers_.Stop(FlushTimer_);
    FlushTimer_ = 0;
    FlushOutput();
    usb_.CloseUsbLink(kind_);
    kind_ = lkNone;
  } else if (IsLptLink()) {
    lpt_.CloseLptLink();
    kind_ = lkNone;
  }
}

// With the fault set the queue is not sent, so it can fill up: a byte that
// finds it full is dropped. The stale queue is kept as it is; it never grows
// past its 4096 bytes.
void ProgrammerLink::WriteByte(std::uint8_t b) {
  if (IsUsbLink()) {
    if (OutputCount_ >= kBufferSize) return;
    OutputBuffer_[OutputCount_++] = b;
    if (OutputCount_ == kBufferSize) FlushOutput();
  } else if (IsLptLink()) {
    Trace(TransferDirection::kToBoard, &b, 1);
    lpt_.LptWriteByte(b, *this);
  } else {
    SetLinkFault();
  }
}

void ProgrammerLink::FlushOutput() {
  if (!IsUsbLink() || OutputCount_ == 0 || LinkFault_) return;
  const std::uint32_t written =
      usb_.UsbWriteBlock(kind_, OutputBuffer_.data(), OutputCount_, kWriteTimeoutMs);
  Trace(TransferDirection::kToBoard, OutputBuffer_.data(), written);
  if (written != OutputCount_) SetLinkFault();
  OutputCount_ = 0;
}

void ProgrammerLink::FlushTimerTick() {
  if (OutputCount_ > 0) FlushOutput();
}

std::uint8_t ProgrammerLink::ReadByte() {
  if (IsUsbLink()) {
    if (InputPos_ == InputSize_) {
      InputSize_ = RefillInput();
      InputPos_ = 0;
    }
    if (InputPos_ < InputSize_) return InputBuffer_[InputPos_++];
    SetLinkFault();
    return 0;
  }
  if (IsLptLink()) {
    const std::uint8_t b = lpt_.LptReadByte(*this);
    Trace(TransferDirection::kFromBoard, &b, 1);
    return b;
  }
  SetLinkFault();
  return 0;
}

std::uint16_t ProgrammerLink::RefillInput() {
  if (LinkFault_) return 0;
  FlushOutput();  // the command leaves before its answer is awaited
  std::uint32_t request = kUsbReadRequest;
  if (kind_ == lkD2xx) {
    if (!usb_.D2xxQueueCount(request)) {
      SetLinkFault();
      return 0;
    }
    request = std::min<std::uint32_t>(request, kBufferSize);
  }
  const std::uint32_t read = std::min<std::uint32_t>(
      usb_.UsbReadBlock(kind_, InputBuffer_, request, kReadTimeoutMs), kBufferSize);
  Trace(TransferDirection::kFromBoard, InputBuffer_.data(), read);
  return static_cast<std::uint16_t>(read);
}

void ProgrammerLink::Trace(TransferDirection direction, const std::uint8_t* bytes,
                           std::uint32_t count) {
  if (trace_ != nullptr && count > 0) trace_->Transfer(direction, {bytes, count});
}

}  // namespace tolva::link
