#include "host/report_context.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/system_name.h"

namespace tolva::host {

LocalDate LocalDateNow() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  // The offset from UTC worked out here: not every C library's "%z" gives digits.
  std::tm utc = *std::gmtime(&now);
  utc.tm_isdst = local.tm_isdst;
  const long offset = std::lround(std::difftime(now, std::mktime(&utc)) / 60);
  char iso[48];
  char stamp[24];
  const std::size_t length = std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S", &local);
  const int minutes = static_cast<int>(std::labs(offset));
  std::snprintf(iso + length, sizeof iso - length, "%c%02d:%02d", offset < 0 ? '-' : '+',
                minutes / 60, minutes % 60);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return {iso, stamp};
}

const char* TransportName(link::TLinkKind kind) {
  switch (kind) {
    case link::lkWinUsb:
      return "usb-winusb";
    case link::lkMchpFile:
      return "usb-endpoint-files";
    case link::lkD2xx:
      return "usb-d2xx";
    case link::lkLpt:
      return "lpt";
    case link::lkNone:
      break;
  }
  return "";
}

void FillReportContext(protocol::BringUpReport& report, const LocalDate& date,
                       support::ProgramInformation* information, link::TLinkKind kind) {
  report.date = date.iso;
  // The version and date the build wrote into the program, as --version prints them.
  if (information != nullptr) {
    report.version = information->ProgramVersion();
    report.buildDate = information->ProgramBuildDate();
  }
  // A program file that could not be read back still makes a report.
  if (report.version.empty()) report.version = "unknown";
  report.system = platform::SystemName();
  report.board.transport = TransportName(kind);
}

std::string DefaultReportStem(const LocalDate& date) {
  return "tolva-check-" + date.stamp;
}

}  // namespace tolva::host
