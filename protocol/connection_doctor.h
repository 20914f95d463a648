#pragma once

// The connection doctor: from what the computer says (MachineFacts), the
// findings a person needs when a board is not found or will not open, each
// with what was found and the exact fix, as a maintainer would answer.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine_facts.h"

namespace tolva::protocol {

enum class FindingVerdict { kOk, kWarning, kProblem, kNotApplicable };

struct Finding {
  std::string check;  // what was checked
  FindingVerdict verdict = FindingVerdict::kOk;
  std::string found;                  // what was found
  std::string fix;                    // a command to copy, or a step; empty when none is needed
  std::vector<std::string> evidence;  // files, nodes, groups the verdict rests on
};

// The USB devices the doctor looks at: the board's vendors with any product,
// and the board's product under any vendor.
bool NearBoardIds(std::uint16_t vendor, std::uint16_t product);

// Both of the board's ids: its product under one of its two vendors.
bool IsBoardIds(std::uint16_t vendor, std::uint16_t product);

// The findings every system's doctor shares: "04D8:FE6B "text" on WHERE", a
// device near the board's ids, the board found, and no board at all.
std::string DescribeUsbDevice(std::uint16_t vendor, std::uint16_t product,
                              const std::string& productText, const std::string& where);
Finding NearDeviceFinding(const std::string& described);
Finding BoardFoundFinding(const std::string& described);
Finding NoBoardFinding();

// `packageRule` is the udev rule the package installs, offered as the fix
// where no rule lets the user open the board.
std::vector<Finding> Diagnose(const platform::MachineFacts& facts, const std::string& packageRule);

bool HasProblem(const std::vector<Finding>& findings);
const char* FindingVerdictName(FindingVerdict verdict);  // ok, warning, problem, not_applicable
// The verdict in words of the interface language.
std::string FindingVerdictText(FindingVerdict verdict);

// Where the package puts its rule, and where a copy made by hand goes.
inline constexpr const char* kPackageRulePath = "/usr/lib/udev/rules.d/60-tolva-duzere.rules";
inline constexpr const char* kLocalRulePath = "/etc/udev/rules.d/60-tolva-duzere.rules";

}  // namespace tolva::protocol
