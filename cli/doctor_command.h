#pragma once

// tolva-duzere-cli doctor: what stands between this computer and a board,
// each finding with its fix. It reads; it opens no device and powers nothing.

#include <string>
#include <vector>

#include "host/connection_doctor.h"

namespace tolva::cli {

// The findings on this computer; empty where the doctor has no checks yet.
std::vector<host::Finding> DoctorFindings();

// Prints the findings (as JSON lines with `json`); 0 without a problem, 1 with one.
int Doctor(bool json);

// Each problem's finding and fix as "hint:" lines on standard error.
void PrintProblemHints(const std::vector<host::Finding>& findings);

}  // namespace tolva::cli
