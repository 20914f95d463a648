#pragma once

// The connection doctor's findings on this computer, in the interface's
// language: what its system layer reads, judged by the portable core.

#include <string>
#include <vector>

#include "protocol/connection_doctor.h"

namespace tolva::host {

// True where the doctor has checks for this system (Linux and Windows).
bool ComputerCanBeDiagnosed();
// `portInUse` names the port this program holds open, which is not opened
// again (the doctor would find it held).
std::vector<protocol::Finding> DiagnoseThisComputer(const std::string& portInUse = {});

}  // namespace tolva::host
