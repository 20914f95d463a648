#pragma once

// The meter a user names: any meter libsigrok knows, or "virtual", the test
// bed's own SCPI meter, started on the loopback address and read through
// libsigrok as a real meter is ("virtual:noise=0.2", "virtual:mode=CURR",
// "virtual:drift=0.05", "virtual:silent=20" readings, "virtual:offset=-2.9"
// for a probe on the wrong point). What the test bed's meter reads comes
// from `reading`: the virtual board's point the walk names.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bench_meter.h"

namespace tolva::host {

// The meter is closed first, while the test bed's meter still answers its
// stop.
struct OpenedMeter {
  std::shared_ptr<void> emulated;  // the test bed's meter, kept while read
  std::unique_ptr<platform::BenchMeter> meter;
};

// Nothing, with the reason in `error`, when it cannot be read.
std::optional<OpenedMeter> OpenMeter(const std::string& address, std::function<double()> reading,
                                     std::string& error);

}  // namespace tolva::host
