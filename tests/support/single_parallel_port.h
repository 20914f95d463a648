#pragma once

#include <string>

#include "platform/port_io.h"

namespace tolva::testing {

// Serves every port name with one access (none: no port opens).
class SingleParallelPort final : public platform::ParallelPorts {
 public:
  explicit SingleParallelPort(platform::ParallelPortAccess access = {}) : access_(access) {}
  platform::ParallelPortAccess ForPort(const std::string&) override { return access_; }
  void Set(platform::ParallelPortAccess access) { access_ = access; }

 private:
  platform::ParallelPortAccess access_;
};

}  // namespace tolva::testing
