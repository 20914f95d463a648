// How long a scan for boards and parallel ports takes.

#include <benchmark/benchmark.h>

#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"
#include "platform/system_device_enumeration.h"

namespace {

using namespace tolva;

// A machine with two boards, one parallel port and a device tree of the size
// a desktop's registry has (about 600 enumerated devices).
platform::MemoryDeviceEnumeration BusyMachine() {
  platform::MemoryDeviceEnumeration machine;
  const auto classes = link::BoardClasses();
  platform::AddUsbDevice(machine, {classes.usb[0].interfaceClass, 0x04D8, 0xFE6B, "A001"});
  platform::AddUsbDevice(machine, {classes.usb[1].interfaceClass, 0x0403, 0xFE6B, "B002"});
  for (int e = 0; e < 20; ++e) {
    for (int d = 0; d < 30; ++d) {
      machine.SetText("SYSTEM\\CurrentControlSet\\Enum\\E" + std::to_string(e) + "\\D" +
                          std::to_string(d) + "\\0",
                      "ParentIdPrefix", "7&" + std::to_string(e * 100 + d) + "&0");
    }
  }
  platform::AddParallelPort(machine, {classes.parallelPort, 0, 0x378});
  return machine;
}

void ScanBusyMachine(benchmark::State& state) {
  auto machine = BusyMachine();
  link::PortDiscovery discovery(machine);
  for (auto _ : state) benchmark::DoNotOptimize(discovery.GetPortList(true));
}
BENCHMARK(ScanBusyMachine)->Unit(benchmark::kMicrosecond);

// The real udev scan of the machine the benchmark runs on.
void ScanThisMachine(benchmark::State& state) {
  auto system = platform::CreateSystemDeviceEnumeration(link::BoardClasses());
  link::PortDiscovery discovery(*system);
  for (auto _ : state) benchmark::DoNotOptimize(discovery.GetPortList(true));
}
BENCHMARK(ScanThisMachine)->Unit(benchmark::kMillisecond);

}  // namespace
