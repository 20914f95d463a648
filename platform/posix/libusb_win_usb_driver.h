#pragma once

// The WinUSB driver's calls over libusb: the device behind an interface
// path, its interface 0, the string descriptors and the two pipes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/posix/libusb_transfers.h"
#include "platform/posix/usb_device_path.h"
#include "platform/usb_drivers.h"

struct libusb_device;

namespace tolva::platform {

// What a libusb error code of an open or a claim says about the cause.
OpenRefusal RefusalOfLibusbError(int error);

class LibusbWinUsbDriver final : public WinUsbDriver {
 public:
  // `clock` measures the transfers' waits.
  explicit LibusbWinUsbDriver(Clock& clock = SystemClock()) : transfers_(clock) {}
  ~LibusbWinUsbDriver() override;
  LibusbWinUsbDriver(const LibusbWinUsbDriver&) = delete;
  LibusbWinUsbDriver& operator=(const LibusbWinUsbDriver&) = delete;

  // A libusb context of the driver's own.
  bool Bind() override;
  void Unbind() override;
  // Finds the device that the enumeration named by the path, and opens it;
  // an FTDI chip is left to the D2XX driver (see WinUsbDeviceOf).
  bool OpenDevice(const std::string& path) override;
  void CloseDevice() override;
  // Claims interface 0 (taking it from a kernel driver if one holds it) and
  // learns the kind of each of its pipes.
  bool Initialize() override;
  void Free() override;
  bool GetDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language,
                     std::span<std::uint8_t> buffer, std::uint32_t& length) override;
  TransferStart ReadPipe(std::uint8_t pipe, std::uint8_t* buffer, std::uint32_t count) override;
  TransferStart WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                          std::uint32_t count) override;
  // Told apart from libusb's answers to the open and the claim.
  OpenRefusal LastRefusal() const override { return refusal_; }

 private:
  struct Pipe {
    std::uint8_t address = 0;
    PipeKind kind = PipeKind::kBulk;
  };

  bool Matches(libusb_device* device, const UsbDevicePath& target) const;
  TransferStart StartTransfer(std::uint8_t pipe, std::uint8_t* readTarget,
                              const std::uint8_t* writeSource, std::uint32_t count);

  libusb_context* context_ = nullptr;
  libusb_device_handle* handle_ = nullptr;
  bool claimed_ = false;
  OpenRefusal refusal_ = OpenRefusal::kNone;
  std::vector<Pipe> pipes_;  // the bulk and interrupt pipes of the claimed interface
  LibusbTransfers transfers_;
};

}  // namespace tolva::platform
