/*
 * Describes the system as uname's kernel name, release and machine, joined by spaces, or "unknown"
 * when uname fails.
 */
#include "platform/system_name.h"

#include <sys/utsname.h>

namespace tolva::platform {

std::string SystemName() {
  struct utsname name {};
  if (::uname(&name) != 0) return "unknown";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

}  // namespace tolva::platform
