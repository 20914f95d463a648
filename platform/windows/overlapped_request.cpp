#include "platform/windows/overlapped_request.h"

#include <memory>
#include <utility>

namespace tolva::platform {

namespace {

class OverlappedRequest final : public PendingTransfer {
 public:
  OverlappedRequest(HANDLE file, HANDLE event, EndRequest end) : file_(file), end_(std::move(end)) {
    record_.hEvent = event;
  }
  // A request dropped while it still runs is ended first, so that the system
  // never completes it into a released record.
  ~OverlappedRequest() override {
    if (running_) Abandon();
    ResetEvent(record_.hEvent);
    CloseHandle(record_.hEvent);
  }
  OverlappedRequest(const OverlappedRequest&) = delete;
  OverlappedRequest& operator=(const OverlappedRequest&) = delete;

  OVERLAPPED& Record() { return record_; }
  // The call reported the request pending: the system will end it, and
  // until then it owns the record and the buffer.
  void SetRunning() { running_ = true; }

  bool Wait(std::uint32_t timeoutMs) override {
    if (WaitForSingleObject(record_.hEvent, timeoutMs) != WAIT_OBJECT_0) return false;
    running_ = false;
    return true;
  }

  std::uint32_t CompletedCount() override {
    DWORD count = 0;
    return GetOverlappedResult(file_, &record_, &count, FALSE) ? count : 0;
  }

  // The driver is asked to end the request, and the system's own ending of
  // it is waited for. A request whose call failed at once never started:
  // the system neither ends it nor sets its event, so there is nothing to
  // wait for.
  void Abandon() override {
    if (end_) end_();
    if (!running_) return;
    DWORD count = 0;
    GetOverlappedResult(file_, &record_, &count, TRUE);
    running_ = false;
  }

 private:
  HANDLE file_;
  EndRequest end_;
  OVERLAPPED record_{};
  bool running_ = false;
};

}  // namespace

TransferStart StartOverlapped(HANDLE file, const StartRequest& start, EndRequest end) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (event == nullptr) return {};
  auto request = std::make_unique<OverlappedRequest>(file, event, std::move(end));
  DWORD count = 0;
  if (start(request->Record(), count)) return {TransferStatus::kDone, count, nullptr};
  switch (GetLastError()) {
    case ERROR_IO_PENDING:
      request->SetRunning();
      return {TransferStatus::kPending, 0, std::move(request)};
    case ERROR_HANDLE_EOF:
      return {TransferStatus::kEndOfFile, 0, nullptr};
    default:
      return {TransferStatus::kFailed, 0, std::move(request)};
  }
}

}  // namespace tolva::platform
