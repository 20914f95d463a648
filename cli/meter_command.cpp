/*
 * Carries out the meter command, which reads a bench meter with no board attached. Meter first
 * checks that this build has bench meters, then sends a parsed MeterRequest to a scan of USB
 * meters, a list of driver names, or a reading loop. ParseMeterRequest fills the request from the
 * command's words. It shares the --port and --seconds handling of the commands that hold a board,
 * but refuses a port. ReadingText and ReadingJson each format one reading, and the run command
 * prints its meter line with them too.
 */
#include "cli/meter_command.h"

#include <cstdio>

#include "cli/commands.h"
#include "cli/holding.h"
#include "cli/interrupts.h"
#include "cli/json_line.h"
#include "cli/run_command.h"
#include "host/meter_opening.h"
#include "protocol/fixed_point.h"
#include "protocol/text_escape.h"

namespace tolva::cli {

namespace {

using platform::MeterQuantity;

// Gives the quantity's name for JSON; kOther, and any value outside the listed cases, falls
// through to "other".
const char* QuantityName(MeterQuantity quantity) {
  switch (quantity) {
    case MeterQuantity::kVoltage:
      return "voltage";
    case MeterQuantity::kCurrent:
      return "current";
    case MeterQuantity::kResistance:
      return "resistance";
    case MeterQuantity::kOther:
      break;
  }
  return "other";
}

// Prints one line per meter: the name and identity separated by a tab, or a JSON object. Finding
// no meter only prints a hint on stderr, and the exit status is still kExitOk.
int Scan(bool json) {
  const auto found = platform::ScanBenchMeters();
  for (const auto& meter : found) {
    if (json) {
      PrintJsonLine("{\"meter\":" + protocol::JsonQuoted(meter.name) +
                    ",\"identity\":" + protocol::JsonQuoted(meter.identity) + "}");
    } else {
      std::printf("%s\t%s\n", meter.name.c_str(), meter.identity.c_str());
    }
  }
  if (found.empty())
    std::fprintf(stderr, "no meter found on USB; name its connection with conn=\n");
  return kExitOk;
}

// Prints each driver name on its own line, as plain text or as a JSON object; the status is
// kExitOk whatever the list holds.
int Drivers(bool json) {
  for (const auto& name : platform::MeterDriverNames()) {
    if (json) {
      PrintJsonLine("{\"driver\":" + protocol::JsonQuoted(name) + "}");
    } else {
      std::printf("%s\n", name.c_str());
    }
  }
  return kExitOk;
}

// The latest reading once a second, until the end.
int Read(const MeterRequest& request) {
  std::string error;
  // The second argument stays empty here. The run command passes a function there that gives the
  // voltage the test bed's meter should show, and with no board there is no such voltage.
  auto opened = host::OpenMeter(request.meter, {}, error);
  if (!opened) {
    std::fprintf(stderr, "tolva-duzere-cli: cannot read the meter: %s\n", error.c_str());
    return kExitFailed;
  }
  std::printf("meter: %s\n", opened->meter->Identity().c_str());
  host::LoopTimers timers;
  const HoldingEnd end(request.seconds);
  // A non-empty Failure string means the meter has failed. The loop hands this check to
  // RunTimersUntil, and the same check after the loop picks the exit status.
  const auto failed = [&] { return !opened->meter->Failure().empty(); };
  // Each pass runs timers for up to one second from now; the loop ends as soon as RunTimersUntil
  // returns false.
  while (end.RunTimersUntil(timers, HoldingEnd::Clock::now() + std::chrono::seconds(1), failed)) {
    const auto readings = opened->meter->Take();
    // A second with no new reading prints nothing, and of several readings only the last is shown.
    if (readings.empty()) continue;
    if (request.json) {
      PrintJsonLine(ReadingJson(readings.back()));
    } else {
      std::printf("reading: %s\n", ReadingText(readings.back()).c_str());
    }
    std::fflush(stdout);
  }
  if (failed()) {
    std::fprintf(stderr, "tolva-duzere-cli: %s\n", opened->meter->Failure().c_str());
    return kExitFailed;
  }
  // With no meter failure, a nonzero status left by an interrupt replaces kExitOk.
  return Interrupts::ExitStatus() != 0 ? Interrupts::ExitStatus() : kExitOk;
}

}  // namespace

std::string ReadingText(const platform::MeterReading& r) {
  if (r.overload) return "overload";
  const char* unit = r.quantity == MeterQuantity::kVoltage      ? " V"
                     : r.quantity == MeterQuantity::kCurrent    ? " A"
                     : r.quantity == MeterQuantity::kResistance ? " Ohm"
                                                                : "";
  // Digits outside 0 to 9 fall back to three decimals; for example digits of 12 or -1 both format
  // with 3.
  std::string text = protocol::FixedPoint(r.value, r.digits >= 0 && r.digits <= 9 ? r.digits : 3);
  text += unit;
  if (r.dc) text += " DC";
  if (r.ac) text += " AC";
  if (r.hold) text += " (hold)";
  return text;
}

// An overload gives a null value. Unlike the text form, digits outside 0 to 9 fall back to six
// decimals here.
std::string ReadingJson(const platform::MeterReading& r) {
  return std::string("{\"value\":") +
         (r.overload
              ? "null"
              : protocol::FixedPoint(r.value, r.digits >= 0 && r.digits <= 9 ? r.digits : 6)) +
         ",\"quantity\":\"" + QuantityName(r.quantity) + "\",\"dc\":" + (r.dc ? "true" : "false") +
         ",\"ac\":" + (r.ac ? "true" : "false") + ",\"hold\":" + (r.hold ? "true" : "false") + "}";
}

bool ParseMeterRequest(const std::vector<std::string>& words, MeterRequest& request,
                       std::string& error) {
  // scan and drivers are commands only when they are the single word; among other words they are
  // taken as the meter name.
  if (words.size() == 1 && (words[0] == "scan" || words[0] == "drivers")) {
    request.what = words[0] == "scan" ? MeterRequest::What::kScan : MeterRequest::What::kDrivers;
    return true;
  }
  bool portGiven = false;
  // The port is only collected so that a --port can be refused after the loop.
  std::string port;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const HoldOption option = TakeHoldOption(words, i, portGiven, port, request.seconds, error);
    if (option == HoldOption::kRefused) return false;
    if (option == HoldOption::kTaken) continue;
    // Any other word starting with "--", or a second bare word, is refused.
    if (words[i].rfind("--", 0) == 0 || !request.meter.empty()) {
      error = "meter takes one meter (driver:conn=...) and --seconds N, or scan, or drivers";
      return false;
    }
    request.meter = words[i];
  }
  if (portGiven) {
    error = "meter reads no board: --port is an option of run, probe and check";
    return false;
  }
  if (request.meter.empty()) {
    error = "meter needs a meter, such as scpi-dmm:conn=/dev/usbtmc0 (see meter drivers)";
    return false;
  }
  return true;
}

int Meter(const MeterRequest& request) {
  // Checked before any dispatch, so even scan and drivers end with kExitUsage in a build without
  // meters.
  if (!platform::BenchMetersAvailable()) {
    std::fprintf(stderr, "tolva-duzere-cli: reading a meter is not available in this build\n");
    return kExitUsage;
  }
  // The Interrupts object lives across the whole dispatch, and Done runs after every branch; Read
  // takes its exit status from Interrupts.
  Interrupts interrupts;
  int status = kExitOk;
  switch (request.what) {
    case MeterRequest::What::kScan:
      status = Scan(request.json);
      break;
    case MeterRequest::What::kDrivers:
      status = Drivers(request.json);
      break;
    case MeterRequest::What::kRead:
      status = Read(request);
      break;
  }
  interrupts.Done();
  return status;
}

}  // namespace tolva::cli
