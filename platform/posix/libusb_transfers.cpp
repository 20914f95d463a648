#include "platform/posix/libusb_transfers.h"

#include <libusb.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace tolva::platform {

namespace {

// How long an abandoned transfer is given to end after its cancellation.
// Cancelling ends a transfer at once on Linux; the bound only keeps a
// misbehaving system from stopping the program.
constexpr std::uint32_t kCancelLimitMs = 2000;

// A submitted transfer and its data. It belongs to its LibusbPendingTransfer,
// or, when it could not be ended in time, to its own completion callback.
struct InFlight {
  libusb_transfer* transfer = nullptr;
  std::vector<std::uint8_t> data;
  int completed = 0;  // set by the callback; the flag libusb's event loop watches
  bool orphaned = false;
};

void LIBUSB_CALL TransferEnded(libusb_transfer* transfer) {
  auto* state = static_cast<InFlight*>(transfer->user_data);
  state->completed = 1;
  if (state->orphaned) {
    libusb_free_transfer(transfer);
    delete state;
  }
}

// The bytes a completed transfer moved. A transfer that overflowed or met a
// bus error gives none: its data cannot be trusted.
std::uint32_t MovedCount(const libusb_transfer& transfer) {
  if (transfer.status == LIBUSB_TRANSFER_ERROR || transfer.status == LIBUSB_TRANSFER_OVERFLOW)
    return 0;
  const int moved = std::clamp(transfer.actual_length, 0, transfer.length);
  return static_cast<std::uint32_t>(moved);
}

}  // namespace

class LibusbPendingTransfer final : public PendingTransfer {
 public:
  LibusbPendingTransfer(LibusbTransfers& owner, Clock& clock, libusb_context* context,
                        InFlight* state, std::uint8_t* readTarget)
      : owner_(&owner), clock_(clock), context_(context), state_(state), readTarget_(readTarget) {}

  ~LibusbPendingTransfer() override {
    if (owner_ != nullptr) owner_->Forget(this);
    Detach();
  }
  LibusbPendingTransfer(const LibusbPendingTransfer&) = delete;
  LibusbPendingTransfer& operator=(const LibusbPendingTransfer&) = delete;

  bool Wait(std::uint32_t timeoutMs) override {
    if (state_ == nullptr) return delivered_;
    HandleEventsFor(timeoutMs);
    if (state_->completed && !delivered_) Deliver();
    return delivered_;
  }

  std::uint32_t CompletedCount() override { return count_; }

  void Abandon() override {
    if (state_ == nullptr || state_->completed) return;
    // Not found means the transfer is ending already; its callback still runs.
    libusb_cancel_transfer(state_->transfer);
    HandleEventsFor(kCancelLimitMs);
    if (!state_->completed) {
      state_->orphaned = true;  // its callback frees it whenever the system ends it
      state_ = nullptr;
    }
  }

  // Ends the transfer if it is still in flight and frees it; afterwards the
  // object answers from what it had already delivered.
  void Detach() {
    owner_ = nullptr;
    if (state_ == nullptr) return;
    Abandon();
    if (state_ == nullptr) return;
    libusb_free_transfer(state_->transfer);
    delete state_;
    state_ = nullptr;
  }

 private:
  static constexpr std::uint32_t kEventSliceMs = 50;

  // Runs libusb's event handling until the transfer's callback has run or
  // `limitMs` has passed; at least one pass, so a zero time-out still
  // notices a transfer that has already ended.
  void HandleEventsFor(std::uint32_t limitMs) {
    const std::uint32_t start = clock_.TickCount();
    std::uint32_t elapsed = 0;
    do {
      // Waits in slices, so the clock sees a long wait while it lasts.
      const std::uint32_t left = std::min(limitMs - elapsed, kEventSliceMs);
      timeval tv{};
      tv.tv_sec = static_cast<decltype(tv.tv_sec)>(left / 1000);
      tv.tv_usec = static_cast<decltype(tv.tv_usec)>((left % 1000) * 1000);
      const int result = libusb_handle_events_timeout_completed(context_, &tv, &state_->completed);
      if (result != 0 && result != LIBUSB_ERROR_INTERRUPTED) return;
      elapsed = clock_.TickCount() - start;  // unsigned: right across the wrap-around
    } while (!state_->completed && elapsed < limitMs);
  }

  void Deliver() {
    count_ = MovedCount(*state_->transfer);
    if (readTarget_ != nullptr && count_ > 0) std::memcpy(readTarget_, state_->data.data(), count_);
    delivered_ = true;
  }

  LibusbTransfers* owner_;
  Clock& clock_;
  libusb_context* context_;
  InFlight* state_;
  std::uint8_t* readTarget_;  // null for a write
  bool delivered_ = false;
  std::uint32_t count_ = 0;
};

LibusbTransfers::~LibusbTransfers() {
  EndAll();
}

TransferStart LibusbTransfers::Start(libusb_context* context, libusb_device_handle* handle,
                                     std::uint8_t endpoint, PipeKind kind, std::uint8_t* readTarget,
                                     const std::uint8_t* writeSource, std::uint32_t count) {
  TransferStart start;  // kFailed, nothing pending
  if (context == nullptr || handle == nullptr || count > static_cast<std::uint32_t>(INT_MAX))
    return start;
  auto state = std::make_unique<InFlight>();
  state->data.resize(count);
  if (writeSource != nullptr && count > 0) std::memcpy(state->data.data(), writeSource, count);
  state->transfer = libusb_alloc_transfer(0);
  if (state->transfer == nullptr) return start;
  const int length = static_cast<int>(count);
  if (kind == PipeKind::kInterrupt) {
    libusb_fill_interrupt_transfer(state->transfer, handle, endpoint, state->data.data(), length,
                                   TransferEnded, state.get(), 0);
  } else {
    libusb_fill_bulk_transfer(state->transfer, handle, endpoint, state->data.data(), length,
                              TransferEnded, state.get(), 0);
  }
  // No time-out of libusb's own: the caller's wait and abandon decide.
  if (libusb_submit_transfer(state->transfer) != 0) {
    libusb_free_transfer(state->transfer);
    return start;
  }
  auto pending =
      std::make_unique<LibusbPendingTransfer>(*this, clock_, context, state.release(), readTarget);
  live_.push_back(pending.get());
  start.status = TransferStatus::kPending;
  start.pending = std::move(pending);
  return start;
}

void LibusbTransfers::EndAll() {
  std::vector<LibusbPendingTransfer*> transfers;
  transfers.swap(live_);
  for (LibusbPendingTransfer* transfer : transfers) transfer->Detach();
}

void LibusbTransfers::Forget(LibusbPendingTransfer* transfer) {
  live_.erase(std::remove(live_.begin(), live_.end(), transfer), live_.end());
}

}  // namespace tolva::platform
