#include "platform/posix/libftdi_d2xx_driver.h"

#include <libftdi1/ftdi.h>
#include <libusb.h>

#include <algorithm>
#include <climits>

#include "platform/posix/serial_port_holders.h"

namespace tolva::platform {

namespace {

constexpr int kVendorId = 0x0403;
constexpr int kProductId = 0xFE6B;
// libftdi's own time-out for control requests and writes, kept for every
// call but the data writes, which use the write time-out that was set.
constexpr int kControlTimeoutMs = 5000;
// The time-out of one USB read. The chip answers every read within its
// latency time (at most 255 ms), with status bytes when it has no data, so
// this bound is met only by a chip that has stopped answering. libftdi
// drops bytes it had buffered when a read times out, so the bound is never
// made shorter; the read time-out is kept by the loop around the reads.
constexpr int kUsbReadTimeoutMs = 300;
constexpr std::uint32_t kDefaultTimeoutMs = 5000;

int ClampToInt(std::uint32_t value) {
  return static_cast<int>(std::min<std::uint32_t>(value, INT_MAX));
}

D2xxDriver::Status IoStatus(int result) {
  return result < 0 ? LibftdiD2xxDriver::kIoError : D2xxDriver::kOk;
}

}  // namespace

LibftdiD2xxDriver::LibftdiD2xxDriver(Clock& clock)
    : readTimeoutMs_(kDefaultTimeoutMs),
      writeTimeoutMs_(kDefaultTimeoutMs),
      received_([this](std::uint8_t* data, int capacity) { return FetchChunk(data, capacity); },
                clock) {}

LibftdiD2xxDriver::~LibftdiD2xxDriver() {
  Unbind();
}

bool LibftdiD2xxDriver::Bind() {
  Unbind();
  context_ = ftdi_new();  // null when libusb cannot start
  return context_ != nullptr;
}

void LibftdiD2xxDriver::Unbind() {
  Close();
  if (context_ == nullptr) return;
  ftdi_free(context_);
  context_ = nullptr;
}

namespace {

// What libftdi's open results say of the cause: the device node refused
// to open (nearly always the permission), or its interface was not to be had.
OpenRefusal RefusalOfOpenResult(int result) {
  switch (result) {
    case -4:
      return OpenRefusal::kNoPermission;
    case -5:
      return OpenRefusal::kBusy;
    default:
      return OpenRefusal::kNone;
  }
}

}  // namespace

LibftdiD2xxDriver::Status LibftdiD2xxDriver::OpenByDescription(const std::string& description) {
  refusal_ = OpenRefusal::kNone;
  if (context_ == nullptr) return kInvalidHandle;
  Close();
  // Opening takes the interface from the kernel's serial driver, which
  // hangs up its port under any program using it: such a board is busy.
  for (const std::string& port : SerialPortsOf(kVendorId, kProductId, description)) {
    if (HeldByAnotherProgram(port)) {
      refusal_ = OpenRefusal::kBusy;
      return kDeviceNotOpened;
    }
  }
  // The chip's serial driver gets its interface back when the device is let
  // go, so the board's serial port comes back after the program is done.
  context_->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
  const int result =
      ftdi_usb_open_desc(context_, kVendorId, kProductId, description.c_str(), nullptr);
  if (result == -3) return kDeviceNotFound;  // no device with this description
  if (result < 0) {
    refusal_ = RefusalOfOpenResult(result);
    return kDeviceNotOpened;
  }
  open_ = true;
  context_->usb_read_timeout = kUsbReadTimeoutMs;
  context_->usb_write_timeout = kControlTimeoutMs;
  readTimeoutMs_ = kDefaultTimeoutMs;
  writeTimeoutMs_ = kDefaultTimeoutMs;
  received_.Clear();
  return kOk;
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::Close() {
  received_.Clear();
  if (!open_) return kInvalidHandle;
  open_ = false;
  return IoStatus(ftdi_usb_close(context_));
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::Read(std::span<std::uint8_t> buffer,
                                                  std::uint32_t& read) {
  read = 0;
  if (!open_) return kInvalidHandle;
  // `read` counts in 32 bits; a larger buffer is only partly filled.
  const std::size_t count = std::min<std::size_t>(buffer.size(), UINT32_MAX);
  return IoStatus(received_.Read(buffer.first(count), readTimeoutMs_, read));
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::Write(const std::uint8_t* buffer, std::uint32_t count,
                                                   std::uint32_t& written) {
  written = 0;
  if (!open_) return kInvalidHandle;
  if (count == 0) return kOk;
  if (buffer == nullptr || count > static_cast<std::uint32_t>(INT_MAX)) return kInvalidParameter;
  context_->usb_write_timeout = ClampToInt(writeTimeoutMs_);
  const int result = ftdi_write_data(context_, buffer, static_cast<int>(count));
  context_->usb_write_timeout = kControlTimeoutMs;
  if (result < 0) return kIoError;
  written = std::min(static_cast<std::uint32_t>(result), count);
  return kOk;
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::ResetDevice() {
  if (!open_) return kInvalidHandle;
  received_.Clear();  // what the chip sent before the reset is discarded with it
  return IoStatus(ftdi_usb_reset(context_));
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::SetLatencyTimer(std::uint8_t milliseconds) {
  if (!open_) return kInvalidHandle;
  if (milliseconds == 0) return kInvalidParameter;  // the chip takes 1 to 255 ms
  return IoStatus(ftdi_set_latency_timer(context_, milliseconds));
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::SetTimeouts(std::uint32_t readMs,
                                                         std::uint32_t writeMs) {
  if (!open_) return kInvalidHandle;
  // Applied per call: by Read's loop and around each data write.
  readTimeoutMs_ = readMs;
  writeTimeoutMs_ = writeMs;
  return kOk;
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::UserAreaSize(std::uint32_t& size) {
  // The size of the EEPROM's user area would take reading and decoding the
  // whole EEPROM; nothing uses the value, so none is read and 0 reported.
  size = 0;
  return open_ ? kOk : kInvalidHandle;
}

LibftdiD2xxDriver::Status LibftdiD2xxDriver::QueueStatus(std::uint32_t& queued) {
  queued = 0;
  if (!open_) return kInvalidHandle;
  const Status status = IoStatus(received_.Fetch());
  queued = received_.Size();
  return status;
}

int LibftdiD2xxDriver::FetchChunk(std::uint8_t* data, int capacity) {
  const int result = ftdi_read_data(context_, data, capacity);
  // A chip that stayed silent for a whole USB read has sent nothing; the
  // read time-out decides whether to wait longer.
  return result == LIBUSB_ERROR_TIMEOUT ? 0 : result;
}

}  // namespace tolva::platform
