#pragma once

// A bench multimeter the program reads by itself: opened by the text that
// names its driver and connection, it delivers readings (value, what is
// measured, the meter's own flags) until it is closed. On Linux it is any
// meter libsigrok knows; the Windows build has none yet.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tolva::platform {

enum class MeterQuantity { kVoltage, kCurrent, kResistance, kOther };

struct MeterReading {
  double value = 0;  // in the quantity's unit (volts, amperes, ohms)
  MeterQuantity quantity = MeterQuantity::kOther;
  bool dc = false;
  bool ac = false;
  bool hold = false;      // the meter holds its display
  bool overload = false;  // out of range: the value means nothing
  int digits = -1;        // decimals the meter resolves; -1 when it does not say
  std::chrono::steady_clock::time_point at;
};

class BenchMeter {
 public:
  virtual ~BenchMeter() = default;  // stops the readings and closes the meter
  // The readings that came since the last call, oldest first (the latest
  // few thousand when it was long ago).
  virtual std::vector<MeterReading> Take() = 0;
  // Why the readings stopped (the meter's link failed); empty while they come.
  virtual std::string Failure() const = 0;
  // What the meter says it is: "Agilent 34405A".
  virtual std::string Identity() const = 0;
};

// True when this build can read meters.
bool BenchMetersAvailable();
// Opens the meter that `name` names ("scpi-dmm:conn=tcp-raw/192.0.2.7/5025",
// "uni-t-ut61e:conn=/dev/ttyUSB0") and starts its readings; null with the
// reason in `error`.
std::unique_ptr<BenchMeter> OpenBenchMeter(const std::string& name, std::string& error);
// The meters found without naming a connection (USB and HID meters), as
// texts OpenBenchMeter takes, with what each says it is.
struct FoundMeter {
  std::string name;  // as OpenBenchMeter takes it
  std::string identity;
};
std::vector<FoundMeter> ScanBenchMeters();
// The names of the multimeter drivers, for choosing one.
std::vector<std::string> MeterDriverNames();

}  // namespace tolva::platform
