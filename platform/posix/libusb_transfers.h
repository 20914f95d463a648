#pragma once

// Block transfers on a libusb device handle in the overlapped shape: a
// transfer is submitted and goes on until it is waited for or abandoned.
// The data passes through a buffer of the transfer's own, so a transfer
// that the system has not yet ended never writes into the caller's memory.

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/overlapped_transfer.h"

struct libusb_context;
struct libusb_device_handle;

namespace tolva::platform {

class LibusbPendingTransfer;

enum class PipeKind { kBulk, kInterrupt };

// The transfers started on one device handle that are still alive.
class LibusbTransfers {
 public:
  // `clock` measures the waits.
  explicit LibusbTransfers(Clock& clock = SystemClock()) : clock_(clock) {}
  ~LibusbTransfers();
  LibusbTransfers(const LibusbTransfers&) = delete;
  LibusbTransfers& operator=(const LibusbTransfers&) = delete;

  // Submits a transfer on `endpoint`: into `readTarget` for an input pipe,
  // from `writeSource` for an output pipe. kPending, or kFailed when it
  // cannot be submitted (the device is gone, the pipe refuses it).
  TransferStart Start(libusb_context* context, libusb_device_handle* handle, std::uint8_t endpoint,
                      PipeKind kind, std::uint8_t* readTarget, const std::uint8_t* writeSource,
                      std::uint32_t count);

  // Ends every transfer still in flight and lets go of them, before the
  // interface or the device handle is released.
  void EndAll();

 private:
  friend class LibusbPendingTransfer;
  void Forget(LibusbPendingTransfer* transfer);

  Clock& clock_;
  std::vector<LibusbPendingTransfer*> live_;
};

}  // namespace tolva::platform
