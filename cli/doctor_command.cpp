/*
 * Prints the findings of this computer's diagnosis, as marked text blocks or as one JSON object
 * each, and turns them into the exit status. PrintAccessHints takes the same findings and shows on
 * standard error only the access problems that come with a fix, for an open that was refused.
 */
#include "cli/doctor_command.h"

#include <cstdio>
#include <sstream>

#include "cli/commands.h"
#include "cli/json_line.h"
#include "host/computer_diagnosis.h"

namespace tolva::cli {

namespace {

// The text's lines, the first after `label` and the others after `rest`.
void PrintLines(const char* label, const char* rest, const std::string& text, std::FILE* out) {
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    // The first line goes after the label, e.g. "      fix: ", and every later line after an
    // indent of the same width, so a fix of several lines stays aligned.
    std::fprintf(out, "%s%s\n", first ? label : rest, line.c_str());
    first = false;
  }
}

void PrintFinding(const protocol::Finding& f) {
  // Indexed by the verdict's numeric value, so the four marks follow the order of FindingVerdict;
  // each is padded to nine characters so the check names line up.
  static const char* const kMarks[] = {"[ok]     ", "[warning]", "[PROBLEM]", "[n/a]    "};
  std::printf("%s  %s: %s\n", kMarks[static_cast<int>(f.verdict)], f.check.c_str(),
              f.found.c_str());
  if (!f.fix.empty()) PrintLines("      fix: ", "           ", f.fix, stdout);
  for (const auto& item : f.evidence) std::printf("     seen: %s\n", item.c_str());
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  // Items joined by newlines with none leading or trailing; an empty list gives "".
  for (const auto& item : items) text += (text.empty() ? "" : "\n") + item;
  return text;
}

}  // namespace

int Doctor(bool json) {
  const auto findings = host::DiagnoseThisComputer();
  if (findings.empty()) {
    std::fprintf(stderr, "tolva-duzere-cli: doctor has no checks for this system yet\n");
    // No findings at all means no checks exist for this system, which is reported with the usage
    // status 2 rather than as a pass.
    return kExitUsage;
  }
  for (const auto& f : findings) {
    if (json) {
      PrintJsonLine(JsonObject({{"check", f.check},
                                {"verdict", protocol::FindingVerdictName(f.verdict)},
                                {"found", f.found},
                                {"fix", f.fix},
                                {"evidence", Joined(f.evidence)}}));
    } else {
      PrintFinding(f);
    }
  }
  return protocol::HasProblem(findings) ? kExitFailed : kExitOk;
}

bool PrintAccessHints(const std::vector<protocol::Finding>& findings) {
  bool printed = false;
  for (const auto& f : findings) {
    // rfind at position 0 is a prefix test: checks named "access to ..." or starting with "udev"
    // match, ftdi_sio only by its full name.
    const bool access = f.check.rfind("access to", 0) == 0 || f.check.rfind("udev", 0) == 0 ||
                        f.check == "ftdi_sio";
    if (f.verdict != protocol::FindingVerdict::kProblem || f.fix.empty() || !access) continue;
    printed = true;
    std::fprintf(stderr, "hint: %s: %s\n", f.check.c_str(), f.found.c_str());
    PrintLines("hint:   ", "hint:   ", f.fix, stderr);
  }
  return printed;
}

}  // namespace tolva::cli
