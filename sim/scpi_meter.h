#pragma once

// A bench multimeter of the test bed: it speaks SCPI over TCP on the
// loopback address as a 34405A-class meter does, so that libsigrok's
// scpi-dmm driver finds it by its *IDN? answer and reads it as a real
// meter. What it reads comes from a function (the virtual board's model,
// or a test's script); faults make it noisy, drifting, in another mode, or
// silent after a number of readings.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tolva::sim {

struct ScpiMeterFaults {
  std::string mode = "VOLT";      // what CONF? says: "VOLT", "VOLT:AC", "CURR", "RES"
  double noise = 0;               // ± this much at random on each reading
  double driftPerSecond = 0;      // added, growing from the first reading
  std::uint32_t silentAfter = 0;  // readings answered before it stops answering; 0 never
};

class ScpiMeter {
 public:
  // Listens on 127.0.0.1 at a port the system chooses.
  ScpiMeter(std::function<double()> reading, ScpiMeterFaults faults = {});
  ~ScpiMeter();
  ScpiMeter(const ScpiMeter&) = delete;
  ScpiMeter& operator=(const ScpiMeter&) = delete;

  // 0 when it could not listen.
  std::uint16_t Port() const { return port_; }
  // The text OpenBenchMeter takes for it.
  std::string Address() const;
  std::uint32_t ReadingsAnswered() const { return answered_; }

 private:
  void Serve();
  void Talk(int client);
  std::string Answer(const std::string& command);

  std::function<double()> reading_;
  ScpiMeterFaults faults_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};  // written to end the server thread
  std::uint16_t port_ = 0;
  std::atomic<std::uint32_t> answered_{0};
  std::uint64_t noiseState_ = 0x2545F4914F6CDD1DULL;
  std::chrono::steady_clock::time_point firstReading_{};
  std::thread server_;
};

}  // namespace tolva::sim
