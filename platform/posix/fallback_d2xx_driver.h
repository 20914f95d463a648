#pragma once

// Two D2XX drivers as one: binding tries the first and, when it cannot be
// bound, the second; every call then goes to the one that bound.

#include "platform/usb_drivers.h"

namespace tolva::platform {

class FallbackD2xxDriver final : public D2xxDriver {
 public:
  // What every call returns while neither driver is bound.
  static constexpr Status kInvalidHandle = 1;

  FallbackD2xxDriver(D2xxDriver& first, D2xxDriver& second) : first_(first), second_(second) {}
  ~FallbackD2xxDriver() override { Unbind(); }
  FallbackD2xxDriver(const FallbackD2xxDriver&) = delete;
  FallbackD2xxDriver& operator=(const FallbackD2xxDriver&) = delete;

  bool Bind() override {
    Unbind();
    if (first_.Bind()) {
      bound_ = &first_;
    } else if (second_.Bind()) {
      bound_ = &second_;
    }
    return bound_ != nullptr;
  }
  void Unbind() override {
    if (bound_ == nullptr) return;
    bound_->Unbind();
    bound_ = nullptr;
  }

  // The driver that bound, or null.
  D2xxDriver* Bound() const { return bound_; }

  // When the first driver is bound but opens no board, the second is
  // tried before the attempt ends; the one that opened it is the bound one.
  Status OpenByDescription(const std::string& description) override {
    refusal_ = OpenRefusal::kNone;
    if (bound_ == nullptr) return kInvalidHandle;
    const Status status = bound_->OpenByDescription(description);
    refusal_ = bound_->LastRefusal();
    if (status == kOk || bound_ != &first_ || !second_.Bind()) return status;
    if (second_.OpenByDescription(description) != kOk) {
      if (refusal_ == OpenRefusal::kNone) refusal_ = second_.LastRefusal();
      second_.Unbind();
      return status;
    }
    first_.Unbind();
    bound_ = &second_;
    return kOk;
  }
  OpenRefusal LastRefusal() const override { return refusal_; }
  Status Close() override { return bound_ ? bound_->Close() : kInvalidHandle; }
  Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) override {
    read = 0;
    return bound_ ? bound_->Read(buffer, read) : kInvalidHandle;
  }
  Status Write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override {
    written = 0;
    return bound_ ? bound_->Write(buffer, count, written) : kInvalidHandle;
  }
  Status ResetDevice() override { return bound_ ? bound_->ResetDevice() : kInvalidHandle; }
  Status SetLatencyTimer(std::uint8_t milliseconds) override {
    return bound_ ? bound_->SetLatencyTimer(milliseconds) : kInvalidHandle;
  }
  Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    return bound_ ? bound_->SetTimeouts(readMs, writeMs) : kInvalidHandle;
  }
  Status UserAreaSize(std::uint32_t& size) override {
    size = 0;
    return bound_ ? bound_->UserAreaSize(size) : kInvalidHandle;
  }
  Status QueueStatus(std::uint32_t& queued) override {
    queued = 0;
    return bound_ ? bound_->QueueStatus(queued) : kInvalidHandle;
  }

 private:
  D2xxDriver& first_;
  D2xxDriver& second_;
  D2xxDriver* bound_ = nullptr;
  OpenRefusal refusal_ = OpenRefusal::kNone;
};

}  // namespace tolva::platform
