#pragma once

// The system's parallel ports with the virtual board's port laid over them:
// the port of the virtual board's name goes to it, every other to the system.

#include <string>
#include <utility>

#include "platform/port_io.h"

namespace tolva::platform {

class OverlayParallelPorts final : public ParallelPorts {
 public:
  OverlayParallelPorts(ParallelPorts& system, ParallelPortAccess overlay, std::string overlayName)
      : system_(system), overlay_(overlay), overlayName_(std::move(overlayName)) {}

  ParallelPortAccess ForPort(const std::string& name) override {
    if (overlay_.io != nullptr && name == overlayName_) return overlay_;
    return system_.ForPort(name);
  }

 private:
  ParallelPorts& system_;
  ParallelPortAccess overlay_;
  std::string overlayName_;
};

}  // namespace tolva::platform
