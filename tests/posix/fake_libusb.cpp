/*
 * Stands in for libusb's transfer calls with one process-wide fake. Submitting appends the
 * transfer to inFlight, and cancelling only queues a request. Nothing ends until the test calls
 * End or EndWritten, or until an event pass runs what EndOnNextPass queued and then ends the
 * cancelled transfers. Ending a transfer takes it off both lists before it sets the status and
 * length and calls the callback. Freeing a transfer that is still in flight is counted, and its
 * memory is kept, so allocated counts every transfer not yet deleted.
 */
#include "fake_libusb.h"

#include <algorithm>
#include <cstring>

namespace tolva::testing {

namespace {

bool Contains(const std::vector<libusb_transfer*>& list, libusb_transfer* transfer) {
  return std::find(list.begin(), list.end(), transfer) != list.end();
}

// Erase-remove drops every copy of the pointer, so a transfer cancelled twice leaves
// cancelRequests in one step.
void Remove(std::vector<libusb_transfer*>& list, libusb_transfer* transfer) {
  list.erase(std::remove(list.begin(), list.end(), transfer), list.end());
}

}  // namespace

// Built on first use; the C entry points below and the tests reach the same object, and a test
// resets it by assigning a fresh FakeLibusb.
FakeLibusb& Fake() {
  static FakeLibusb fake;
  return fake;
}

void FakeLibusb::End(libusb_transfer* transfer, libusb_transfer_status status,
                     const std::string& bytes) {
  // A transfer that has already ended, or was never submitted, is ignored, so a queued step that
  // finds its transfer ended another way does nothing.
  if (!Contains(inFlight, transfer)) return;
  // Copies no more than the transfer holds: 5 bytes into a 64-byte read copy 5, while 6 bytes into
  // a 4-byte one copy 4, and 4 becomes actual_length.
  const std::size_t n =
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(transfer->length));
  if (n > 0) std::memcpy(transfer->buffer, bytes.data(), n);
  EndWritten(transfer, status, static_cast<int>(n));
}

void FakeLibusb::EndWritten(libusb_transfer* transfer, libusb_transfer_status status, int written) {
  if (!Contains(inFlight, transfer)) return;
  // Both lists are cleared before the callback, since the callback may free the transfer and
  // libusb_free_transfer deletes it only once it is out of inFlight.
  Remove(inFlight, transfer);
  Remove(cancelRequests, transfer);
  transfer->actual_length = written;
  transfer->status = status;
  transfer->callback(transfer);
}

void FakeLibusb::EndOnNextPass(libusb_transfer* transfer, libusb_transfer_status status,
                               const std::string& bytes) {
  nextPass.push_back([this, transfer, status, bytes] { End(transfer, status, bytes); });
}

}  // namespace tolva::testing

using tolva::testing::Fake;

libusb_transfer* LIBUSB_CALL libusb_alloc_transfer(int) {
  ++Fake().allocated;
  return new libusb_transfer{};
}

void LIBUSB_CALL libusb_free_transfer(libusb_transfer* transfer) {
  if (transfer == nullptr) return;
  auto& list = Fake().inFlight;
  if (std::find(list.begin(), list.end(), transfer) != list.end()) {
    ++Fake().freedInFlight;
    return;  // kept: the system would still write into it
  }
  // Only a real delete lowers the count, so a transfer kept because it was in flight still counts
  // as allocated.
  --Fake().allocated;
  delete transfer;
}

int LIBUSB_CALL libusb_submit_transfer(libusb_transfer* transfer) {
  // A failed submission records nothing, so the transfer stays with the caller to free.
  if (Fake().submitResult != 0) return Fake().submitResult;
  Fake().inFlight.push_back(transfer);
  return 0;
}

int LIBUSB_CALL libusb_cancel_transfer(libusb_transfer* transfer) {
  auto& fake = Fake();
  ++fake.cancels;
  if (std::find(fake.inFlight.begin(), fake.inFlight.end(), transfer) == fake.inFlight.end())
    return LIBUSB_ERROR_NOT_FOUND;
  // Only queued: the transfer ends as cancelled at the next event pass if cancelEnds is set, and
  // otherwise stays in flight until the test ends it.
  fake.cancelRequests.push_back(transfer);
  return 0;
}

int LIBUSB_CALL libusb_handle_events_timeout_completed(libusb_context*, timeval*, int* completed) {
  auto& fake = Fake();
  ++fake.eventPasses;
  if (completed != nullptr && *completed) return 0;
  // Moved out and emptied before the steps run, so any step queued while they run waits for the
  // following pass.
  auto pass = std::move(fake.nextPass);
  fake.nextPass.clear();
  for (auto& step : pass) step();
  if (fake.cancelEnds) {
    // Loops over a copy, because each End removes its transfer from cancelRequests.
    const auto cancelled = fake.cancelRequests;
    for (libusb_transfer* transfer : cancelled) fake.End(transfer, LIBUSB_TRANSFER_CANCELLED);
  }
  return 0;
}
