#include "host/computer_diagnosis.h"

#ifdef _WIN32
#include "link/dev_interfaces.h"
#include "link/port_discovery.h"
#include "platform/system_device_enumeration.h"
#include "platform/windows/win32_machine_facts.h"
#include "protocol/windows_connection_doctor.h"
#else
#include "host/package_udev_rule.h"
#include "platform/posix/linux_machine_facts.h"
#endif

namespace tolva::host {

bool ComputerCanBeDiagnosed() {
  return true;
}

#ifdef _WIN32
// The parallel ports and board interfaces as the program's own discovery finds
// them, so that the doctor judges exactly the ports the program would offer.
std::vector<protocol::Finding> DiagnoseThisComputer(const std::string& portInUse) {
  const auto enumeration = platform::CreateSystemDeviceEnumeration(link::BoardClasses());
  link::PortDiscovery discovery(*enumeration);
  const auto list = discovery.GetPortList(true);
  std::vector<platform::WindowsParallelPort> ports;
  std::vector<std::string> boardPaths;
  for (std::size_t i = 0; i < list->Count(); ++i) {
    if (list->Name(i).rfind("USB", 0) == 0) {
      boardPaths.push_back(list->Value(i));
    } else {
      ports.push_back({list->Name(i), list->Value(i)});
    }
  }
  return protocol::DiagnoseWindows(
      platform::ReadWindowsMachineFacts(std::move(ports), std::move(boardPaths), portInUse));
}
#else
// Reading the Linux facts opens nothing, so a port in use needs no care.
std::vector<protocol::Finding> DiagnoseThisComputer(const std::string&) {
  return protocol::Diagnose(platform::ReadMachineFacts(kPackageUdevRule, protocol::NearBoardIds),
                            kPackageUdevRule);
}
#endif

}  // namespace tolva::host
