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

// The test bed's meter goes first: a meter that fell silent then hangs up,
// and its reader ends rather than being left behind.
struct OpenedMeter {
  std::unique_ptr<platform::BenchMeter> meter;
  std::shared_ptr<void> emulated;  // the test bed's meter, kept while read
};

// Nothing, with the reason in `error`, when it cannot be read.
std::optional<OpenedMeter> OpenMeter(const std::string& spec, std::function<double()> reading,
                                     std::string& error);

}  // namespace tolva::host
