#pragma once

// Finds the boards attached by USB and the parallel ports a board could be
// attached to, and keeps the result as the program's one port list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/dev_interfaces.h"
#include "link/port_list.h"
#include "platform/device_enumeration.h"

namespace tolva::link {

// Device-interface classes enumerate member indices 0..255.
inline constexpr int kMemberIndexCount = 256;
// Parallel-port bases below this are not ports a board can be attached to.
inline constexpr std::uint32_t kLowestLptBase = 512;

// The pieces of a device-interface path that naming uses.
struct InterfacePathFields {
  bool valid = false;          // the path has at least three "#"-separated fields
  std::string instanceSuffix;  // last "&" piece of field 3, upper-cased
  std::string parentPrefix;    // field 3 without its last "&" piece; empty without "&"
};
InterfacePathFields SplitInterfacePath(const std::string& path);

class PortDiscovery {
 public:
  explicit PortDiscovery(platform::DeviceEnumeration& enumeration) : enumeration_(enumeration) {}

  // With Rebuild the list is discovered anew; otherwise the current list is
  // returned, built first if there is none. Holders of an earlier list keep
  // a valid (old) list; they take the new one after a rebuild.
  std::shared_ptr<const PortList> GetPortList(bool Rebuild);

  // The path of the interface with this member index in `classSet`, when its
  // device carries the row's identifiers; otherwise empty.
  std::string FindInterfacePath(platform::DeviceInterfaceSet& classSet, int MemberIndex,
                                const TDevInterface& Row);
  bool DeviceInstanceMatches(const std::string& Path, const std::string& ClassText,
                             std::string_view VIDPID);
  // The I/O base recorded for the device whose "ParentIdPrefix" is ParentPrefix, or 0.
  std::uint32_t FindLptBase(const std::string& ParentPrefix);

 private:
  std::vector<std::string> CollectRawPaths();
  std::shared_ptr<const PortList> Build();
  std::uint32_t LptBaseOfInstanceKey(platform::RegistryKey& instanceKey,
                                     const std::string& parentPrefix);

  platform::DeviceEnumeration& enumeration_;
  std::shared_ptr<const PortList> list_;
};

}  // namespace tolva::link
