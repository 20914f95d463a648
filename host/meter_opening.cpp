/*
 * Opens a bench meter by address through the platform's meter layer. Outside Windows, "virtual" or
 * "virtual:..." first starts an emulated SCPI meter that reads the given function, and opens that
 * meter's own address instead. The result keeps the emulated meter alive alongside the handle.
 */
#include "host/meter_opening.h"

#include <charconv>

#ifndef _WIN32
#include "sim/scpi_meter.h"
#endif

namespace tolva::host {

namespace {

constexpr std::string_view kVirtual = "virtual";

#ifndef _WIN32
// The whole text must be a number with nothing left over, so "0.2" passes while "0.2V" and "" do
// not.
std::optional<double> Number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "virtual:noise=0.2:mode=CURR" → the test bed meter's faults.
std::optional<sim::ScpiMeterFaults> VirtualFaults(const std::string& address, double& offset) {
  sim::ScpiMeterFaults faults;
  // Options follow "virtual" as ':'-separated key=value parts: "virtual:noise=0.2:mode=CURR" reads
  // noise 0.2, then mode CURR. An unknown key, a bad value or a part without '=' rejects the whole
  // address.
  std::size_t at = kVirtual.size();
  while (at < address.size()) {
    if (address[at] != ':') return std::nullopt;
    const std::size_t next = address.find(':', at + 1);
    const std::string option = address.substr(at + 1, next - at - 1);
    const std::size_t equals = option.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = option.substr(0, equals);
    const std::string value = option.substr(equals + 1);
    const auto number = Number(value);
    if (key == "mode" &&
        (value == "VOLT" || value == "VOLT:AC" || value == "CURR" || value == "RES")) {
      faults.mode = value;
    } else if (key == "noise" && number && *number >= 0) {
      faults.noise = *number;
    } else if (key == "drift" && number) {
      faults.driftPerSecond = *number;
    } else if (key == "silent" && number && *number >= 1 && *number < 1e9) {
      faults.silentAfter = static_cast<std::uint32_t>(*number);
    } else if (key == "offset" && number) {
      offset = *number;
    } else {
      return std::nullopt;
    }
    at = next == std::string::npos ? address.size() : next;
  }
  return faults;
}
#endif

}  // namespace

std::optional<OpenedMeter> OpenMeter(const std::string& address, std::function<double()> reading,
                                     std::string& error) {
  OpenedMeter opened;
  std::string real = address;
#ifndef _WIN32
  // Only "virtual" alone or followed by ':' means the test bed; "virtualx" goes to the meter layer
  // unchanged.
  if (address.rfind(kVirtual, 0) == 0 &&
      (address.size() == kVirtual.size() || address[kVirtual.size()] == ':')) {
    double offset = 0;
    const auto faults = VirtualFaults(address, offset);
    if (!faults) {
      error = "not a test-bed meter: '" + address +
              "' (virtual, with :mode=VOLT|VOLT:AC|CURR|RES, :noise=V, :drift=V, :silent=N, "
              ":offset=V)";
      return std::nullopt;
    }
    // A missing reading function reads 0, plus the offset.
    auto emulated = std::make_shared<sim::ScpiMeter>(
        [reading = std::move(reading), offset] { return (reading ? reading() : 0.0) + offset; },
        *faults);
    if (emulated->Port() == 0) {
      error = "the test-bed meter could not listen on the loopback address";
      return std::nullopt;
    }
    real = emulated->Address();
    opened.emulated = emulated;
  }
#else
  (void)reading;  // no test-bed meter without sockets of the kind it serves
#endif
  opened.meter = platform::OpenBenchMeter(real, error);
  if (!opened.meter) return std::nullopt;
  return opened;
}

}  // namespace tolva::host
