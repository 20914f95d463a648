#pragma once

// The port I/O library "inpout32.dll" as the parallel-port transport uses
// it: loaded at each open, its entries "Out32" and "Inp32" bound by name,
// unloaded when the link closes.

#include <memory>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/port_io.h"

namespace tolva::link {

inline constexpr const char* kInpOutLibraryFile = "inpout32.dll";

class InpOutLibrary final : public platform::PortIo {
 public:
  explicit InpOutLibrary(platform::DynamicLibraries& libraries,
                         std::string fileName = kInpOutLibraryFile);
  ~InpOutLibrary() override;

  Binding Bind(platform::BindingFailure& failure) override;
  void Unbind() override;
  // Without a bound library a write goes nowhere and a read gives 0, which
  // no wait of the handshake takes for an answer.
  void Out32(std::uint16_t address, std::uint16_t value) override;
  std::uint16_t Inp32(std::uint16_t address) override;

 private:
  struct Entries;
  platform::DynamicLibraries& libraries_;
  std::string fileName_;
  std::unique_ptr<platform::LoadedLibrary> library_;
  std::unique_ptr<Entries> entries_;
};

}  // namespace tolva::link
