#pragma once

// A parallel port as the transport drives it: raw 8-bit access to I/O
// addresses through a port I/O library, and the port device held with
// exclusive access while the link is open, so no other program uses it.

#include <cstdint>
#include <string>

#include "platform/binding_failure.h"

namespace tolva::platform {

class PortIo {
 public:
  enum class Binding { kBound, kNotLoaded, kEntryMissing };

  virtual ~PortIo() = default;
  // Loads the library and finds its two entries. With kEntryMissing
  // `failure` names the missing entry and nothing stays loaded.
  virtual Binding Bind(BindingFailure& failure) = 0;
  virtual void Unbind() = 0;
  // Writes the low 8 bits of `value` to the I/O address.
  virtual void Out32(std::uint16_t address, std::uint16_t value) = 0;
  // Reads the I/O address; its 8 bits are the low byte of the result.
  virtual std::uint16_t Inp32(std::uint16_t address) = 0;
};

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  // Opens the port device named `name` (e.g. "LPT1"), whose registers start
  // at `base`, with read and write access and no sharing.
  virtual bool OpenPortDevice(const std::string& name, std::uint16_t base) = 0;
  virtual void ClosePortDevice() = 0;
};

// The library and the device that serve one port.
struct ParallelPortAccess {
  PortIo* io = nullptr;
  PortDevice* device = nullptr;
};

// Which access serves the port of a given name.
class ParallelPorts {
 public:
  virtual ~ParallelPorts() = default;
  virtual ParallelPortAccess ForPort(const std::string& name) = 0;
};

}  // namespace tolva::platform
