/*
 * Bounds one handshake wait. It sets the shared fault on expiry, so every later wait ends at once.
 */
#include "link/lpt_watchdog.h"

#include "link/lpt_registers.h"

namespace tolva::link {

void LptWatchdog::Start(const LinkFaultControl& fault) {
  if (fault.LinkFault()) return;
  mark_ = clock_.TickCount();
  started_ = true;
}

bool LptWatchdog::TimedOut(LinkFaultControl& fault) {
  if (fault.LinkFault()) return true;
  if (!started_) return false;
  // Example: a mark of 0xFFFFFF00 and a current tick of 0x100 give an elapsed time of 0x200.
  const std::uint32_t elapsed = clock_.TickCount() - mark_;  // unsigned: modulo 2^32
  if (elapsed <= kLptWaitLimitMs) return false;
  fault.SetLinkFault();
  return true;
}

}  // namespace tolva::link
