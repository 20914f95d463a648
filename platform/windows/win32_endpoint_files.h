#pragma once

// The endpoint driver's files: the endpoint opened once for reading and once
// for writing, each for overlapped I/O, and the device path answering a
// control request on a handle of its own.

#include <cstdint>
#include <span>
#include <string>

#include "platform/usb_drivers.h"
#include "platform/windows/file_handle.h"

namespace tolva::platform {

// How long a control request may take. A descriptor comes back within
// milliseconds; the bound only keeps a device that never answers from
// holding the program.
inline constexpr std::uint32_t kDeviceControlTimeoutMs = 1000;

class Win32EndpointFiles final : public EndpointFiles {
 public:
  explicit Win32EndpointFiles(std::uint32_t controlTimeoutMs = kDeviceControlTimeoutMs)
      : controlTimeoutMs_(controlTimeoutMs) {}

  // Each half is opened without sharing, as an existing file.
  bool OpenReadFile(const std::string& name) override;
  bool OpenWriteFile(const std::string& name) override;
  void CloseReadFile() override;
  void CloseWriteFile() override;
  // One buffered request on the device path, opened for reading without
  // sharing. It runs with an overlapped record of its own: the handle is
  // opened for overlapped I/O, and such a handle without a record may report
  // the request pending and still write into the buffers after the call has
  // returned. A request that has not ended after the time-out is cancelled
  // and gives no bytes.
  std::uint32_t DeviceControl(const std::string& devicePath, std::uint32_t code,
                              std::span<const std::uint8_t> input,
                              std::span<std::uint8_t> output) override;
  // Abandoning a transfer cancels the I/O of its file.
  TransferStart Read(std::uint8_t* buffer, std::uint32_t count) override;
  TransferStart Write(const std::uint8_t* buffer, std::uint32_t count) override;

 private:
  std::uint32_t controlTimeoutMs_;
  FileHandle readFile_;
  FileHandle writeFile_;
};

}  // namespace tolva::platform
