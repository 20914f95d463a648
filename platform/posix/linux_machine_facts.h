#pragma once

// The connection doctor's facts on Linux: sysfs, the device nodes, udev's
// rule folders and database, /proc/modules, the group database and the
// session's groups, and the USB libraries. The folders are parameters so
// that a made-up machine can stand in for this one.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/machine_facts.h"

namespace tolva::platform {

struct MachineRoots {
  std::string sys = "/sys";
  std::string dev = "/dev";
  std::string run = "/run";
  std::string etc = "/etc";
  std::string lib = "/usr/lib";
  std::string proc = "/proc";
};

// The USB devices whose ids `near` accepts are read; `packageRule` is the
// rule the package installs, to tell copies of it apart.
using NearIds = std::function<bool(std::uint16_t vendor, std::uint16_t product)>;
MachineFacts ReadMachineFacts(const std::string& packageRule, const NearIds& near,
                              const MachineRoots& roots = {});

}  // namespace tolva::platform
