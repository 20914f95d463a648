#pragma once

// The three USB driver stacks a board can sit behind, each as the calls
// the transports make on it. Each driver keeps the handles it opened; the
// order of opening, checking and releasing belongs to the transports.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/overlapped_transfer.h"

namespace tolva::platform {

// Why the system refused to open a device, where it tells: the user
// can then do something about it.
enum class OpenRefusal {
  kNone,          // not refused, or the system did not say why
  kNoPermission,  // the device node may not be opened by this user
  kBusy,          // another program holds the device's interface
  kNotFound,      // the device is no longer there
};

// WinUSB: a device file, its initialised interface and the library behind them.
class WinUsbDriver {
 public:
  virtual ~WinUsbDriver() = default;
  // Loads the library and binds its entry table; false when it is not usable.
  virtual bool Bind() = 0;
  virtual void Unbind() = 0;
  // Opens the device path for reading and writing, overlapped.
  virtual bool OpenDevice(const std::string& path) = 0;
  virtual void CloseDevice() = 0;
  virtual bool Initialize() = 0;
  virtual void Free() = 0;
  // A descriptor into `buffer`; `length` receives the bytes returned.
  virtual bool GetDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language,
                             std::span<std::uint8_t> buffer, std::uint32_t& length) = 0;
  virtual TransferStart ReadPipe(std::uint8_t pipe, std::uint8_t* buffer, std::uint32_t count) = 0;
  virtual TransferStart WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                                  std::uint32_t count) = 0;
  // Why the last OpenDevice or Initialize failed, where the system said.
  virtual OpenRefusal LastRefusal() const { return OpenRefusal::kNone; }
};

// The endpoint driver: the endpoint opened as two files, and the device path
// answering a descriptor request.
class EndpointFiles {
 public:
  virtual ~EndpointFiles() = default;
  virtual bool OpenReadFile(const std::string& name) = 0;
  virtual bool OpenWriteFile(const std::string& name) = 0;
  virtual void CloseReadFile() = 0;
  virtual void CloseWriteFile() = 0;
  // Opens `devicePath` on a handle of its own, sends one buffered control
  // request and closes the handle; the count of output bytes, 0 on failure.
  virtual std::uint32_t DeviceControl(const std::string& devicePath, std::uint32_t code,
                                      std::span<const std::uint8_t> input,
                                      std::span<std::uint8_t> output) = 0;
  virtual TransferStart Read(std::uint8_t* buffer, std::uint32_t count) = 0;
  virtual TransferStart Write(const std::uint8_t* buffer, std::uint32_t count) = 0;
};

// The D2XX library's calls; each returns the library's status, 0 for success.
class D2xxDriver {
 public:
  using Status = std::uint32_t;
  static constexpr Status kOk = 0;

  virtual ~D2xxDriver() = default;
  // Loads one of the libraries and binds its entry table.
  virtual bool Bind() = 0;
  virtual void Unbind() = 0;
  // Opens the device by description; the driver keeps the device handle.
  virtual Status OpenByDescription(const std::string& description) = 0;
  // Why the last OpenByDescription failed, where the system said.
  virtual OpenRefusal LastRefusal() const { return OpenRefusal::kNone; }
  virtual Status Close() = 0;
  // Reads at most buffer.size() bytes into `buffer`; `read` counts those placed.
  virtual Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) = 0;
  virtual Status Write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) = 0;
  virtual Status ResetDevice() = 0;
  virtual Status SetLatencyTimer(std::uint8_t milliseconds) = 0;
  virtual Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;
  virtual Status UserAreaSize(std::uint32_t& size) = 0;
  virtual Status QueueStatus(std::uint32_t& queued) = 0;
};

// The drivers of the system the program runs on (or of the virtual board).
struct UsbDrivers {
  WinUsbDriver* winUsb = nullptr;
  EndpointFiles* endpointFiles = nullptr;
  D2xxDriver* d2xx = nullptr;
};

}  // namespace tolva::platform
