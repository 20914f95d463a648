#pragma once

// What a bring-up report says about where it was made: the date with its
// offset from UTC, the program and its build, the system, and the link the
// board was reached over.

#include <string>

#include "link/link_kind.h"
#include "protocol/bring_up_report.h"
#include "support/program_information.h"

namespace tolva::host {

struct LocalDate {
  std::string iso;    // 2026-12-12T21:05:09+01:00
  std::string stamp;  // 20261212-210509, for file names
};
LocalDate LocalDateNow();

// "usb-winusb", "usb-endpoint-files", "usb-d2xx", "lpt"; "" when no link is open.
const char* TransportName(link::TLinkKind kind);

// The report's date, program, build date, system and transport, filled in.
void FillReportContext(protocol::BringUpReport& report, const LocalDate& date,
                       support::ProgramInformation* information, link::TLinkKind kind);

// The file name a report gets when the user names none: tolva-check-20261212-210509.
std::string DefaultReportStem(const LocalDate& date);

}  // namespace tolva::host
