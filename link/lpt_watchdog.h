#pragma once

// A 10-second bound on one wait of the port handshake. Tick counts wrap at
// 32 bits, so the elapsed time is taken modulo 2^32. Whether it was started
// is kept apart from the mark, so a start at tick 0 still times out.

#include <cstdint>

#include "link/lpt_transport.h"
#include "platform/clock.h"

namespace tolva::link {

class LptWatchdog {
 public:
  explicit LptWatchdog(platform::Clock& clock) : clock_(clock) {}

  // Marks now, unless the fault is set: then the old mark stays.
  void Start(const LinkFaultControl& fault);
  // True while the fault is set; otherwise true, and the fault set, once
  // more than 10 000 ms have passed since the mark.
  bool TimedOut(LinkFaultControl& fault);

 private:
  platform::Clock& clock_;
  std::uint32_t mark_ = 0;
  bool started_ = false;
};

}  // namespace tolva::link
