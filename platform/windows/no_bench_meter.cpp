// The Windows build reads no meter yet: libsigrok is not built for it.
// The rest of the program asks BenchMetersAvailable() and leaves the
// feature out.

#include "platform/bench_meter.h"

namespace tolva::platform {

bool BenchMetersAvailable() {
  return false;
}

std::unique_ptr<BenchMeter> OpenBenchMeter(const std::string&, std::string& error) {
  error = "reading a meter is not available in the Windows build yet";
  return nullptr;
}

std::vector<FoundMeter> ScanBenchMeters() {
  return {};
}

std::vector<std::string> MeterDriverNames() {
  return {};
}

}  // namespace tolva::platform
