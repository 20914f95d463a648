#pragma once

// The D2XX calls over libftdi, for systems where the D2XX library itself is
// not installed. The device is an FTDI chip with the board's product id,
// chosen by its description.

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/posix/ftdi_receive_buffer.h"
#include "platform/usb_drivers.h"

struct ftdi_context;

namespace tolva::platform {

class LibftdiD2xxDriver final : public D2xxDriver {
 public:
  // The statuses returned besides kOk; their numbers are those of the D2XX library.
  static constexpr Status kInvalidHandle = 1;
  static constexpr Status kDeviceNotFound = 2;
  static constexpr Status kDeviceNotOpened = 3;
  static constexpr Status kIoError = 4;
  static constexpr Status kInvalidParameter = 6;

  // `clock` measures the read time-out.
  explicit LibftdiD2xxDriver(Clock& clock = SystemClock());
  ~LibftdiD2xxDriver() override;
  LibftdiD2xxDriver(const LibftdiD2xxDriver&) = delete;
  LibftdiD2xxDriver& operator=(const LibftdiD2xxDriver&) = delete;

  // A libftdi context of the driver's own.
  bool Bind() override;
  void Unbind() override;
  Status OpenByDescription(const std::string& description) override;
  OpenRefusal LastRefusal() const override { return refusal_; }
  Status Close() override;
  // Waits for `count` bytes up to the read time-out; fewer (maybe none) when
  // it passes, with kOk.
  Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) override;
  // Bound by the write time-out.
  Status Write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override;
  Status ResetDevice() override;
  Status SetLatencyTimer(std::uint8_t milliseconds) override;
  Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  Status UserAreaSize(std::uint32_t& size) override;
  // The bytes received and not yet read.
  Status QueueStatus(std::uint32_t& queued) override;

 private:
  int FetchChunk(std::uint8_t* data, int capacity);

  ftdi_context* context_ = nullptr;
  bool open_ = false;
  std::uint32_t readTimeoutMs_;
  std::uint32_t writeTimeoutMs_;
  FtdiReceiveBuffer received_;
  OpenRefusal refusal_ = OpenRefusal::kNone;
};

}  // namespace tolva::platform
