// Any interface paths and device registry texts through the whole discovery:
// the input's lines become interface paths of the five classes, and the
// device-class and parent keys they point at. Discovery must finish with
// well-formed entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"

namespace {

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolva;
  platform::MemoryDeviceEnumeration machine;
  const auto lines = Lines(data, size);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const auto& row = link::DevInterfaces[i % link::DevInterfaces.size()];
    platform::AddDeviceInterface(machine, row.GUID, lines[i], lines[i + 1]);
    const auto fields = link::SplitInterfacePath(lines[i]);
    machine.SetText("SYSTEM\\CurrentControlSet\\Enum\\F\\D\\" + std::to_string(i), "ParentIdPrefix",
                    fields.parentPrefix);
    machine.SetValue("SYSTEM\\CurrentControlSet\\Enum\\F\\D\\" + std::to_string(i) + "\\LogConf",
                     "BasicConfigVector",
                     {platform::kRegResourceRequirementsList,
                      std::vector<std::uint8_t>(lines[i + 1].begin(), lines[i + 1].end())});
  }
  link::PortDiscovery discovery(machine);
  const auto list = discovery.GetPortList(true);
  std::vector<std::string> paths;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) paths.push_back(lines[i]);
  for (std::size_t i = 0; i < list->Count(); ++i) {
    if (list->Text(i).find('=') == std::string::npos) __builtin_trap();
    // The entry splits where it was joined: its name finds it (or an equal
    // name before it), and its value is a port base or a device's path.
    const auto index = list->IndexOfName(list->Name(i));
    if (!index || *index > i) __builtin_trap();
    if (*index == i && list->Name(i) != list->Text(i).substr(0, list->Name(i).size())) {
      __builtin_trap();
    }
    const std::string value = list->Value(i);
    const bool base = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    if (!base && std::find(paths.begin(), paths.end(), value) == paths.end()) __builtin_trap();
  }
  return 0;
}
