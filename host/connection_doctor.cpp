/*
 * Judges a snapshot of machine facts, read elsewhere, and turns it into findings, each with a
 * verdict, what was found, a fix written as shell commands, and evidence. Diagnose appends its
 * sections to one vector in a fixed order: USB devices, udev rules, groups, parallel ports, then
 * libraries. Nothing here reads the machine; every finding comes from MachineFacts and the
 * package's rule text passed in. HasProblem and VerdictName read the finished list.
 */
#include "host/connection_doctor.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tolva::host {

namespace {

using platform::MachineFacts;
using platform::UsbDeviceFacts;

// IsBoard accepts the product id with either of the two vendor ids, so a board is found whichever
// of the two chips it uses.
constexpr std::uint16_t kMicrochipVendor = 0x04D8;
constexpr std::uint16_t kFtdiVendor = 0x0403;
constexpr std::uint16_t kBoardProduct = 0xFE6B;
// Rules from 73-seat-late.rules on come after udev gave the seat's user access.
constexpr int kUaccessRuleNumber = 73;

// Four zero-padded uppercase hex digits each: vendor 0x403 with product 0xFE6B gives "0403:FE6B",
// ten characters within the sixteen-byte buffer.
std::string Ids(const UsbDeviceFacts& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", d.vendor, d.product);
  return text;
}

bool IsBoard(const UsbDeviceFacts& d) {
  return d.product == kBoardProduct && (d.vendor == kMicrochipVendor || d.vendor == kFtdiVendor);
}

std::string Described(const UsbDeviceFacts& d) {
  std::string text = Ids(d);
  if (!d.productText.empty()) text += " \"" + d.productText + "\"";
  return text + " at " + d.node;
}

std::string NodeFacts(const UsbDeviceFacts& d) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", d.mode);
  return d.node + ": owner " + d.owner + ", group " + d.group + ", mode " + mode +
         (d.uaccessTag ? ", tagged uaccess" : ", not tagged uaccess");
}

// Returns the first group of that name, or null; the pointer is valid only while `facts` lives.
const platform::GroupFacts* Group(const MachineFacts& facts, const std::string& name) {
  for (const auto& group : facts.groups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

// The package, or the rule's own lines written by hand, as commands to copy.
std::string InstallRuleFix(const std::string& packageRule) {
  // Blank lines and lines starting with '#' are dropped from the package rule. The rest go into a
  // here-document with a quoted delimiter, so the shell writes them without expanding anything.
  // udev is then reloaded and retriggered, so a board that is already plugged in gets the rule.
  std::string fix = std::string(
                        "install the package tolva-duzere (it brings the rule), or write "
                        "the rule by hand:\nsudo tee ") +
                    kLocalRulePath + " >/dev/null <<'RULE'\n";
  std::istringstream lines(packageRule);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') fix += line + "\n";
  }
  return fix + "RULE\nsudo udevadm control --reload && sudo udevadm trigger";
}

// Why this user cannot open a board's node, and what to do about it.
Finding AccessFinding(const MachineFacts& facts, const UsbDeviceFacts& d,
                      const std::string& packageRule) {
  // Starts as ok, and the node's owner, group and mode are the evidence in every case; only a node
  // the user may not open gets a cause.
  Finding f{"access to " + d.node, Verdict::kOk, "this user may open " + Described(d), {}, {}};
  f.evidence.push_back(NodeFacts(d));
  if (d.userMayOpen) return f;
  f.verdict = Verdict::kProblem;
  const auto* plugdev = Group(facts, "plugdev");
  // Causes are tried in order. A node not in plugdev means no rule reached it, whatever the user's
  // groups. Only a plugdev node leads on to the user's membership, first in the group database,
  // then in this session. A member in session who is still refused gets a fix that retriggers
  // udev.
  if (d.group != "plugdev") {
    f.found =
        "the node of " + Described(d) + " is not plugdev's: no udev rule gave it to the group";
    f.fix = InstallRuleFix(packageRule);
  } else if (plugdev == nullptr || !plugdev->inDatabase) {
    f.found = "the node is plugdev's, and " + facts.user + " is not in plugdev";
    f.fix = "sudo usermod -aG plugdev " + facts.user + "   # then log out and in again";
  } else if (!plugdev->inSession) {
    f.found = facts.user + " was added to plugdev, but this session started before";
    f.fix = "log out and in again (or run: newgrp plugdev)";
  } else {
    f.found = "the node of " + Described(d) + " refuses this user although it is plugdev's";
    f.fix = "sudo udevadm trigger --subsystem-match=usb --attr-match=idProduct=fe6b";
  }
  return f;
}

void DiagnoseUsbDevices(const MachineFacts& facts, const std::string& packageRule,
                        std::vector<Finding>& out) {
  bool anyBoard = false;
  for (const auto& d : facts.usbDevices) {
    // A listed device that fails IsBoard gets a warning but no access check, and it does not count
    // as a board.
    if (!IsBoard(d)) {
      out.push_back({"device near the board's ids",
                     Verdict::kWarning,
                     Described(d) + " has the board's vendor or product id but not both",
                     "if it is the board, its USB chip was not set up with vendor 04D8 or 0403 and "
                     "product FE6B; the program does not look for it",
                     {}});
      continue;
    }
    anyBoard = true;
    out.push_back({"board on USB", Verdict::kOk, "found " + Described(d), {}, {}});
    out.push_back(AccessFinding(facts, d, packageRule));
    // Only a board whose interface the kernel's ftdi_sio driver holds gets this finding, with the
    // chip's serial ports as evidence; a port another program holds makes it a problem.
    if (d.interfaceDriver == "ftdi_sio") {
      Finding f{"ftdi_sio",
                Verdict::kOk,
                "the kernel's ftdi_sio has the chip; the program takes it while connected and "
                "gives it back",
                {},
                d.serialPorts};
      if (d.serialPortHeld) {
        f.verdict = Verdict::kProblem;
        f.found =
            "another program has the chip's serial port open; taking the chip would cut it off";
        f.fix = "close the program that uses the serial port, then connect again";
      }
      out.push_back(f);
    }
  }
  // Reported once, after the loop, only when no listed device passed IsBoard.
  if (!anyBoard) {
    out.push_back({"board on USB",
                   Verdict::kProblem,
                   "no USB device with vendor 04D8 or 0403 and product FE6B",
                   "plug the board in with a cable that carries data; a hub without a power "
                   "supply of its own may not power the board; then run the doctor again",
                   {}});
  }
}

// Reads the leading digits of the file name after the last slash:
// "/etc/udev/rules.d/99-board.rules" gives 99, "60-x.rules" gives 60, and "board.rules" gives -1.
int RuleNumber(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  int number = 0;
  std::size_t i = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
    number = number * 10 + (name[i] - '0');
  return i == 0 ? -1 : number;
}

Finding RuleFileFinding(const platform::RuleFileFacts& rule) {
  // The number is checked first, so even the package's rule or a copy of it is a warning when
  // numbered 73 or above; a name with no leading digits gives -1 and passes that check.
  Finding f{"udev rule " + rule.path, Verdict::kOk, "", {}, {rule.path}};
  const int number = RuleNumber(rule.path);
  if (number >= kUaccessRuleNumber) {
    f.verdict = Verdict::kWarning;
    f.found = "numbered " + std::to_string(number) +
              ": read after udev gave the seat's user access, so its uaccess has no effect";
    f.fix = std::string("sudo mv ") + rule.path + " " + kLocalRulePath +
            " && sudo udevadm control --reload && sudo udevadm trigger";
  } else if (rule.path == kPackageRulePath || rule.sameAsPackage) {
    f.found = rule.path == kPackageRulePath ? "the package's rule" : "a copy of the package's rule";
  } else {
    f.verdict = Verdict::kWarning;
    f.found =
        std::string(rule.overridesPackage ? "replaces the package's rule" : "names the board") +
        ", and differs from the package's rule";
    f.fix =
        std::string("compare it with ") + kPackageRulePath + " and remove it if it is not needed";
  }
  return f;
}

void DiagnoseRules(const MachineFacts& facts, const std::string& packageRule,
                   std::vector<Finding>& out) {
  // Only a warning, and the rule findings below are still made.
  if (!facts.udevRunning) {
    out.push_back({"udev",
                   Verdict::kWarning,
                   "udev is not running: no rule is applied",
                   "run the program on the machine itself, not in a container",
                   {}});
  }
  // A problem only when no rule at all sets the board's access; each rule file still gets its own
  // finding below.
  const bool anyAccessRule = std::any_of(facts.rules.begin(), facts.rules.end(),
                                         [](const auto& r) { return r.setsBoardAccess; });
  if (!anyAccessRule) {
    out.push_back({"udev rule",
                   Verdict::kProblem,
                   "no udev rule gives the board's node to a group or the seat's user",
                   InstallRuleFix(packageRule),
                   {}});
  }
  for (const auto& rule : facts.rules) out.push_back(RuleFileFinding(rule));
}

void DiagnoseGroups(const MachineFacts& facts, std::vector<Finding>& out) {
  // For root, this one not-applicable finding replaces every group finding.
  if (facts.user == "root") {
    out.push_back({"groups", Verdict::kNotApplicable, "root may open every device", {}, {}});
    return;
  }
  for (const auto& group : facts.groups) {
    // The first failing step decides: a missing group, then no entry in the group database, then
    // membership not yet in this session. A group that passes all three stays ok.
    Finding f{"group " + group.name, Verdict::kOk, facts.user + " is in " + group.name, {}, {}};
    if (!group.exists) {
      f.verdict = Verdict::kWarning;
      f.found = "there is no group " + group.name;
      f.fix = "sudo groupadd --system " + group.name;
    } else if (!group.inDatabase) {
      f.verdict = Verdict::kWarning;
      f.found = facts.user + " is not in " + group.name;
      f.fix =
          "sudo usermod -aG " + group.name + " " + facts.user + "   # then log out and in again";
    } else if (!group.inSession) {
      f.verdict = Verdict::kWarning;
      f.found = facts.user + " was added to " + group.name + ", but this session started before";
      f.fix = "log out and in again";
    }
    out.push_back(f);
  }
}

void DiagnoseParallelPorts(const MachineFacts& facts, std::vector<Finding>& out) {
  const auto& p = facts.parallelPorts;
  // With no port, the section ends with one not-applicable finding, so the ppdev, lp and node
  // checks run only when the kernel knows a port.
  if (p.ports == 0) {
    out.push_back({"parallel ports",
                   Verdict::kNotApplicable,
                   "the kernel knows no parallel port (or parport_pc is not loaded)",
                   {},
                   {}});
    return;
  }
  out.push_back({"parallel ports",
                 Verdict::kOk,
                 "the kernel knows " + std::to_string(p.ports) + " parallel port(s)",
                 {},
                 {}});
  // Either a module that is not loaded or no node at all gives this single warning.
  if (!p.ppdevLoaded || p.nodes.empty()) {
    out.push_back({"ppdev",
                   Verdict::kWarning,
                   "ppdev is not loaded: no /dev/parport node",
                   "sudo modprobe ppdev",
                   {}});
  }
  if (p.lpLoaded) {
    out.push_back({"printer driver lp",
                   Verdict::kWarning,
                   "the printer driver lp holds the parallel ports; the program cannot claim one",
                   "sudo rmmod lp",
                   {}});
  }
  // Each node this user may not open gets its own warning, naming that node's group for the
  // usermod fix.
  for (const auto& node : p.nodes) {
    if (node.userMayOpen) continue;
    out.push_back(
        {"access to " + node.path,
         Verdict::kWarning,
         facts.user + " may not open " + node.path + " (group " + node.group + ")",
         "sudo usermod -aG " + node.group + " " + facts.user + "   # then log out and in again",
         {}});
  }
}

void DiagnoseLibraries(const MachineFacts& facts, std::vector<Finding>& out) {
  const auto& l = facts.libraries;
  // Always ok: it only reports versions and which library opens those boards, libftd2xx.so before
  // libftdi when it is found.
  out.push_back({"USB libraries",
                 Verdict::kOk,
                 "libusb " + l.libusbVersion + ", libftdi " + l.libftdiVersion +
                     "; FTDI-based boards are opened through " +
                     (l.d2xxFound ? "libftd2xx.so, then libftdi" : "libftdi (no libftd2xx.so)"),
                 {},
                 {}});
}

}  // namespace

std::vector<Finding> Diagnose(const MachineFacts& facts, const std::string& packageRule) {
  std::vector<Finding> findings;
  DiagnoseUsbDevices(facts, packageRule, findings);
  DiagnoseRules(facts, packageRule, findings);
  DiagnoseGroups(facts, findings);
  DiagnoseParallelPorts(facts, findings);
  DiagnoseLibraries(facts, findings);
  return findings;
}

// Warnings and not-applicable findings do not count; only kProblem does.
bool HasProblem(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.verdict == Verdict::kProblem; });
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kOk:
      return "ok";
    case Verdict::kWarning:
      return "warning";
    case Verdict::kProblem:
      return "problem";
    // The default covers kNotApplicable and any other value.
    default:
      return "not_applicable";
  }
}

}  // namespace tolva::host
