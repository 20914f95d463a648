#pragma once

// One block transfer in the shape of overlapped I/O: it completes at once,
// meets end-of-file, fails, or goes on in the background until it is
// waited for or abandoned.

#include <cstdint>
#include <memory>

namespace tolva::platform {

class PendingTransfer {
 public:
  // Releases the transfer's completion event.
  virtual ~PendingTransfer() = default;
  // True when the transfer completed within the time-out.
  virtual bool Wait(std::uint32_t timeoutMs) = 0;
  // The byte count of the completed transfer, without waiting.
  virtual std::uint32_t CompletedCount() = 0;
  // Aborts or cancels the transfer; returns once the system has ended it.
  virtual void Abandon() = 0;
};

enum class TransferStatus {
  kDone,       // completed at once with `count` bytes
  kPending,    // goes on: see `pending`
  kEndOfFile,  // the device reports end-of-file: nothing to abandon
  kFailed,     // any other failure: the transfer is abandoned
};

struct TransferStart {
  TransferStatus status = TransferStatus::kFailed;
  std::uint32_t count = 0;
  std::unique_ptr<PendingTransfer> pending;
};

}  // namespace tolva::platform
