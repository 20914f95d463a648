#pragma once

// The virtual Tolva board on a parallel port, reached through the port's
// registers as the link's handshake drives them: it answers the open's
// initialisation, acknowledges each strobe on status bit 7, takes and
// presents bytes on the data register, raises its request on status bit 5
// and drops it when served. The firmware behind it is the same as over USB.
//
// The board as it sees the control register (raw values):
//   09 then 01          reset and arm: the board awaits the host's hello
//   00, then 02         hello: status bit 7 goes high, then low; link ready
//   data, 01 / 00       a byte to the board: taken and acknowledged / released
//   20, 22 / 20         a byte from the board: presented and acknowledged / released
//   08                  the host serves the board's request
//   0C                  the port at rest: the board goes offline

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/port_io.h"
#include "sim/virtual_board.h"

namespace tolva::sim {

struct RegisterAccess {
  enum Kind : std::uint8_t { kWrite, kRead, kPause };
  Kind kind = kWrite;
  std::uint16_t address = 0;  // the pause in milliseconds for kPause
  std::uint8_t value = 0;
  std::uint32_t times = 1;  // identical reads in a row are kept as one entry

  friend bool operator==(const RegisterAccess&, const RegisterAccess&) = default;
};

class VirtualParallelPort final : public platform::PortIo, public platform::PortDevice {
 public:
  VirtualParallelPort(VirtualBoard& board, std::uint16_t base);

  std::uint16_t Base() const { return base_; }

  Binding Bind(platform::BindingFailure& failure) override;
  void Unbind() override { bound_ = false; }
  void Out32(std::uint16_t address, std::uint16_t value) override;
  std::uint16_t Inp32(std::uint16_t address) override;
  bool OpenPortDevice(const std::string& name, std::uint16_t base) override;
  void ClosePortDevice() override { deviceOpen_ = false; }

  // Register log, off until asked for (a wait polls the status register
  // millions of times in ten seconds).
  void KeepLog(bool keep) { keepLog_ = keep; }
  void NotePause(std::uint32_t milliseconds);
  const std::vector<RegisterAccess>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // What the tests look at, and faults they switch on.
  bool Bound() const { return bound_; }
  bool DeviceOpen() const { return deviceOpen_; }
  std::uint8_t Control() const { return control_; }
  std::uint8_t ExtendedControl() const { return ecr_; }
  // Another program holds the port device: it does not open.
  void HoldDevice(bool held) { deviceHeld_ = held; }
  // The board raises its answer to the hello but never drops it again.
  void KeepAcknowledgeHigh(bool keep) { keepAcknowledge_ = keep; }
  std::uint32_t Accesses() const { return accesses_; }

 private:
  enum class Phase { kOffline, kArming, kHello, kReady };

  void WriteControl(std::uint8_t value);
  void OnHelloControl(std::uint8_t value);
  void OnReadyControl(std::uint8_t previous, std::uint8_t value);
  bool BeginByte();
  bool Deaf() const;
  std::uint8_t Status();
  std::uint8_t Data() const;
  void Record(RegisterAccess::Kind kind, std::uint16_t address, std::uint8_t value);

  VirtualBoard& board_;
  std::uint16_t base_;
  const BoardProfile& profile_;

  bool bound_ = false;
  bool deviceOpen_ = false;
  bool deviceHeld_ = false;
  bool keepAcknowledge_ = false;

  std::uint8_t data_ = 0;  // the host's data latch
  std::uint8_t control_ = 0;
  std::uint8_t ecr_;
  Phase phase_ = Phase::kOffline;
  int helloStep_ = 0;  // 0 awaiting the host, 1 answering high, 2 answering low
  bool ack_ = false;
  bool request_ = false;
  bool deferred_ = false;                  // a byte waits for the request to be served
  std::optional<std::uint8_t> presented_;  // the byte the board drives on the data lines
  std::uint32_t statusReads_ = 0;          // since the last hello step, for late answers
  std::uint32_t bytes_ = 0;                // bytes begun since the link became ready
  std::uint32_t accesses_ = 0;

  bool keepLog_ = false;
  std::vector<RegisterAccess> log_;
};

}  // namespace tolva::sim
