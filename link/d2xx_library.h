#pragma once

// The D2XX driver as a library bound by its entry table: the first of the
// given library files that loads and has every entry is used.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/usb_drivers.h"

namespace tolva::link {

class D2xxLibrary final : public platform::D2xxDriver {
 public:
  // `fileNames` in the order they are tried; `report` receives the binding
  // failure text (it is not shown to the user).
  D2xxLibrary(platform::DynamicLibraries& libraries, std::vector<std::string> fileNames,
              std::function<void(const std::string&)> report = {});
  ~D2xxLibrary() override;

  bool Bind() override;
  void Unbind() override;
  Status OpenByDescription(const std::string& description) override;
  Status Close() override;
  Status Read(std::span<std::uint8_t> buffer, std::uint32_t& read) override;
  Status Write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override;
  Status ResetDevice() override;
  Status SetLatencyTimer(std::uint8_t milliseconds) override;
  Status SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  Status UserAreaSize(std::uint32_t& size) override;
  Status QueueStatus(std::uint32_t& queued) override;

  // The file of the bound library, empty when none is bound.
  const std::string& BoundFile() const { return boundFile_; }
  // Whether the library has FT_SetVIDPID (the Linux one), called before each open.
  bool TellsProductIds() const;

 private:
  struct Entries;
  bool DeviceOpen() const { return entries_ != nullptr && handle_ != nullptr; }
  platform::DynamicLibraries& libraries_;
  std::vector<std::string> fileNames_;
  std::function<void(const std::string&)> report_;
  std::unique_ptr<platform::LoadedLibrary> library_;
  std::unique_ptr<Entries> entries_;
  std::string boundFile_;
  void* handle_ = nullptr;
};

}  // namespace tolva::link
