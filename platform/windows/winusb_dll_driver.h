#pragma once

// The WinUSB driver through winusb.dll, loaded at run time: the device path
// opened as a file, its first interface initialised on it, the string
// descriptors and the two pipes.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/usb_drivers.h"
#include "platform/windows/file_handle.h"

namespace tolva::platform {

class WinUsbDllDriver final : public WinUsbDriver {
 public:
  // `libraries` loads winusb.dll and must outlive the driver; `report`
  // receives the text of a binding failure (it is not shown to the user).
  explicit WinUsbDllDriver(DynamicLibraries& libraries,
                           std::function<void(const std::string&)> report = {});
  ~WinUsbDllDriver() override;
  WinUsbDllDriver(const WinUsbDllDriver&) = delete;
  WinUsbDllDriver& operator=(const WinUsbDllDriver&) = delete;

  // Loads winusb.dll and binds every entry of its table; a library that
  // lacks one is unloaded again.
  bool Bind() override;
  // Closes the device first, so nothing outlives the library it came from.
  void Unbind() override;
  bool OpenDevice(const std::string& path) override;
  // Frees the interface first: it was initialised on this file.
  void CloseDevice() override;
  bool Initialize() override;
  void Free() override;
  bool GetDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language,
                     std::span<std::uint8_t> buffer, std::uint32_t& length) override;
  // A transfer is finished (waited for or abandoned) before the interface is
  // freed: abandoning it aborts its pipe on this interface.
  TransferStart ReadPipe(std::uint8_t pipe, std::uint8_t* buffer, std::uint32_t count) override;
  TransferStart WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                          std::uint32_t count) override;

 private:
  struct Entries;

  TransferStart StartPipeTransfer(std::uint8_t pipe, std::uint8_t* buffer, std::uint32_t count,
                                  bool reading);

  DynamicLibraries& libraries_;
  std::function<void(const std::string&)> report_;
  std::unique_ptr<LoadedLibrary> library_;
  std::unique_ptr<Entries> entries_;
  FileHandle deviceFile_;
  void* interface_ = nullptr;  // the WinUSB interface handle while initialised
  bool initialized_ = false;
};

}  // namespace tolva::platform
