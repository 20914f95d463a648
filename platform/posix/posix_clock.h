#pragma once

// The system clock's tick, kept apart so that its wrap-around can be
// checked without waiting 49 days.

#include <chrono>
#include <cstdint>

namespace tolva::platform {

// The low 32 bits of the milliseconds in `sinceStart`: the tick wraps to 0
// after 2^32 - 1, and elapsed time is the unsigned difference of two ticks.
std::uint32_t MillisecondTick(std::chrono::steady_clock::duration sinceStart);

}  // namespace tolva::platform
