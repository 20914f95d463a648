#pragma once

// The connection doctor's findings on this computer, in the interface's
// language: what its system layer reads, judged by the portable core.

#include <vector>

#include "protocol/connection_doctor.h"

namespace tolva::host {

// True where the doctor has checks for this system (Linux and Windows).
bool ComputerCanBeDiagnosed();
std::vector<protocol::Finding> DiagnoseThisComputer();

}  // namespace tolva::host
