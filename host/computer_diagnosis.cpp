#include "host/computer_diagnosis.h"

#include "host/package_udev_rule.h"
#ifndef _WIN32
#include "platform/posix/linux_machine_facts.h"
#endif

namespace tolva::host {

bool ComputerCanBeDiagnosed() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}

std::vector<protocol::Finding> DiagnoseThisComputer() {
#ifdef _WIN32
  return {};
#else
  return protocol::Diagnose(platform::ReadMachineFacts(kPackageUdevRule, protocol::NearBoardIds),
                            kPackageUdevRule);
#endif
}

}  // namespace tolva::host
