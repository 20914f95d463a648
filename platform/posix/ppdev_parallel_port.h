#pragma once

// A parallel port through the kernel's ppdev driver: LPT<N> is
// /dev/parport<N-1>, claimed exclusively while the link is open. ppdev
// reaches the data, status and control registers; it has no access to the
// extended-control register, so that register is kept here and only its
// meaning carried out: in mode 001 control bit 5 turns the data lines to
// input, in mode 000 they keep driving out whatever bit 5 says. A port
// starts in mode 001, as ppdev turns the lines whenever the port can.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/port_io.h"
#include "platform/posix/ppdev_calls.h"

namespace tolva::platform {

// "/dev/parport<N-1>" for "LPT<N>", N from 1; empty for any other name.
std::string PpdevPath(const std::string& name, const std::string& deviceFolder = "/dev");

// The extended-control value a port is taken to have when it is opened.
inline constexpr std::uint8_t kEcrAtOpen = 0x35;

class PpdevParallelPort final : public PortIo, public PortDevice, public ParallelPorts {
 public:
  // Why a port does not open is written to `diagnostics` (none: not written).
  explicit PpdevParallelPort(PpdevCalls& calls = SystemPpdevCalls(),
                             std::string deviceFolder = "/dev",
                             std::ostream* diagnostics = nullptr);
  ~PpdevParallelPort() override;

  ParallelPortAccess ForPort(const std::string&) override { return {this, this}; }

  // ppdev is part of the kernel: there is no library to load.
  Binding Bind(std::string&) override { return Binding::kBound; }
  void Unbind() override {}
  void Out32(std::uint16_t address, std::uint16_t value) override;
  std::uint16_t Inp32(std::uint16_t address) override;

  bool OpenPortDevice(const std::string& name, std::uint16_t base) override;
  void ClosePortDevice() override;

 private:
  bool Claim(const std::string& path);
  void SetDirection();
  std::uint8_t ReadRegister(unsigned long request);
  enum class Stage { kOpen, kClaim };
  void Explain(const std::string& path, int error, Stage stage);

  PpdevCalls& calls_;
  std::string deviceFolder_;
  std::ostream* diagnostics_;
  int fd_ = -1;
  bool claimed_ = false;
  std::uint16_t base_ = 0;
  std::uint8_t control_ = 0;
  std::uint8_t ecr_ = kEcrAtOpen;
  int reverse_ = -1;  // the data direction last set; -1 none yet
};

}  // namespace tolva::platform
