// The connection doctor's judgement: machine states as the platform layer
// reads them, and the finding each must give (its verdict, and words of what
// was found and of the fix). Every finding the doctor can give is a row.

#include "protocol/connection_doctor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/doctor_cases.h"

namespace tolva::protocol {
namespace {

using platform::MachineFacts;
using platform::NearUsbDevice;

// The rule text carries a comment line, which the offered fix must leave out.
constexpr const char* kRule =
    "# the rule\nSUBSYSTEM==\"usb\", ATTR{idVendor}==\"04d8\", ATTR{idProduct}==\"fe6b\", "
    "MODE=\"0660\", GROUP=\"plugdev\", TAG+=\"uaccess\"\n";

// A board that passes every USB check: the board's ids, plugdev's group, mode 0660, the uaccess
// tag, and a node the user may open.
NearUsbDevice Board() {
  NearUsbDevice d;
  d.vendor = 0x04D8;
  d.product = 0xFE6B;
  d.productText = "Norvalis-Tolva";
  d.node = "/dev/bus/usb/001/002";
  d.owner = "root";
  d.group = "plugdev";
  d.mode = 0660;
  d.uaccessTag = true;
  d.userMayOpen = true;
  return d;
}

// A computer where everything is in order: the board plugged, the
// package's rule, the user in plugdev and lp, one parallel port with ppdev.
MachineFacts Healthy() {
  // Every row starts from this state, so each change is the only thing wrong.
  MachineFacts m;
  m.user = "builder";
  m.udevRunning = true;
  m.usbDevices = {Board()};
  m.rules = {{kPackageRulePath, true, false, true}};
  m.groups = {{"plugdev", true, true, true}, {"lp", true, true, true}};
  m.parallelPorts.ports = 1;
  m.parallelPorts.ppdevLoaded = true;
  m.parallelPorts.nodes = {{"/dev/parport0", "lp", 0660, true}};
  m.libraries = {"1.0.26", "1.5", false};
  return m;
}

using ConnectionDoctor = DoctorInEnglish;
using Case = DoctorCase<MachineFacts>;

TEST_F(ConnectionDoctor, EachStateGivesItsFinding) {
  // ExpectFinding also requires that the findings hold a problem exactly when the row's verdict is
  // one, so each change must leave every other check without a problem.
  const Case cases[] = {
      {"the board plugged", [](MachineFacts&) {}, "board on USB", FindingVerdict::kOk,
       "found 04D8:FE6B \"Norvalis-Tolva\" at /dev/bus/usb/001/002", ""},
      {"the node opens", [](MachineFacts&) {}, "access to /dev/bus/usb/001/002",
       FindingVerdict::kOk, "may open", ""},
      {"no board", [](MachineFacts& m) { m.usbDevices.clear(); }, "board on USB",
       FindingVerdict::kProblem, "no USB device", "cable that carries data"},
      {"an FTDI chip with its factory ids",
       [](MachineFacts& m) {
         // The FTDI factory ids appear beside the board, which is still present, so the verdict is
         // a warning, not a problem.
         NearUsbDevice chip = Board();
         chip.vendor = 0x0403;
         chip.product = 0x6001;
         m.usbDevices.push_back(chip);
       },
       "device near", FindingVerdict::kWarning, "0403:6001", "was not set up with"},
      {"no rule applied to the node",
       [](MachineFacts& m) {
         // A node left in root's group gets the rule written as its fix.
         m.usbDevices[0].group = "root";
         m.usbDevices[0].userMayOpen = false;
       },
       "access to", FindingVerdict::kProblem, "is not plugdev's", "sudo tee /etc/udev/rules.d/"},
      {"the user not in plugdev",
       [](MachineFacts& m) {
         // Missing from plugdev both in the group database and in the session calls for usermod.
         m.usbDevices[0].userMayOpen = false;
         m.groups[0].inDatabase = m.groups[0].inSession = false;
       },
       "access to", FindingVerdict::kProblem, "builder is not in plugdev",
       "sudo usermod -aG plugdev builder"},
      {"plugdev added, not yet in the session",
       [](MachineFacts& m) {
         // In the database but not yet in the session: the user must log in again.
         m.usbDevices[0].userMayOpen = false;
         m.groups[0].inSession = false;
       },
       "access to", FindingVerdict::kProblem, "session started before", "log out and in again"},
      {"plugdev's node refuses a member",
       [](MachineFacts& m) { m.usbDevices[0].userMayOpen = false; }, "access to",
       FindingVerdict::kProblem, "although it is plugdev's", "udevadm trigger"},
      {"ftdi_sio has the chip",
       [](MachineFacts& m) {
         // With the FTDI vendor and ftdi_sio bound, the finding is fine because the driver gives
         // the chip back; a held serial port in the next row turns it into a problem.
         m.usbDevices[0].vendor = 0x0403;
         m.usbDevices[0].interfaceDriver = "ftdi_sio";
       },
       "ftdi_sio", FindingVerdict::kOk, "gives it back", ""},
      {"another program uses the chip's serial port",
       [](MachineFacts& m) {
         m.usbDevices[0].vendor = 0x0403;
         m.usbDevices[0].interfaceDriver = "ftdi_sio";
         m.usbDevices[0].serialPortHeld = true;
       },
       "ftdi_sio", FindingVerdict::kProblem, "another program", "close the program"},
      {"no rule at all", [](MachineFacts& m) { m.rules.clear(); }, "udev rule",
       FindingVerdict::kProblem, "no udev rule", "SUBSYSTEM==\"usb\""},
      {"the package's rule", [](MachineFacts&) {}, "udev rule /usr/lib", FindingVerdict::kOk,
       "the package's rule", ""},
      {"a copy in /etc",
       [](MachineFacts& m) {
         // A local copy alone is accepted as a copy.
         m.rules = {{kLocalRulePath, true, true, true}};
       },
       "udev rule /etc", FindingVerdict::kOk, "a copy of the package's rule", ""},
      {"an edited rule in /etc replaces the package's",
       [](MachineFacts& m) {
         // An edited local rule beside the package's replaces it, which is only a warning.
         m.rules.push_back({kLocalRulePath, false, true, true});
       },
       "udev rule /etc", FindingVerdict::kWarning, "replaces the package's rule",
       "compare it with"},
      {"a rule numbered 80",
       [](MachineFacts& m) {
         // A rule numbered 80 draws a warning, and the fix renames it to the 60-numbered local
         // path.
         m.rules = {{"/etc/udev/rules.d/80-programmer.rules", false, false, true}};
       },
       "udev rule /etc/udev/rules.d/80", FindingVerdict::kWarning, "numbered 80",
       "sudo mv /etc/udev/rules.d/80-programmer.rules /etc/udev/rules.d/60-tolva-duzere.rules"},
      {"a rule whose number has too many digits",
       [](MachineFacts& m) {
         // Twenty nines exceed what a 64-bit integer holds; the row still expects a warning, with
         // the found text naming 100000.
         m.rules = {{"/etc/udev/rules.d/99999999999999999999-x.rules", false, false, true}};
       },
       "udev rule /etc/udev/rules.d/9999", FindingVerdict::kWarning, "numbered 100000", "sudo mv"},
      {"udev not running", [](MachineFacts& m) { m.udevRunning = false; }, "udev",
       FindingVerdict::kWarning, "not running", "not in a container"},
      {"no group plugdev",
       [](MachineFacts& m) {
         // Without a group plugdev at all, there is only a warning, with groupadd as the fix.
         m.groups[0] = {"plugdev", false, false, false};
       },
       "group plugdev", FindingVerdict::kWarning, "no group plugdev", "groupadd"},
      {"not in lp", [](MachineFacts& m) { m.groups[1].inDatabase = m.groups[1].inSession = false; },
       "group lp", FindingVerdict::kWarning, "builder is not in lp", "usermod -aG lp builder"},
      {"lp added, not yet in the session", [](MachineFacts& m) { m.groups[1].inSession = false; },
       "group lp", FindingVerdict::kWarning, "session started before", "log out"},
      {"root", [](MachineFacts& m) { m.user = "root"; }, "groups", FindingVerdict::kNotApplicable,
       "root may open", ""},
      {"no parallel port", [](MachineFacts& m) { m.parallelPorts = {}; }, "parallel ports",
       FindingVerdict::kNotApplicable, "no parallel port", ""},
      {"ppdev not loaded",
       [](MachineFacts& m) {
         // Unloading ppdev leaves no port nodes, so both are changed together.
         m.parallelPorts.ppdevLoaded = false;
         m.parallelPorts.nodes.clear();
       },
       "ppdev", FindingVerdict::kWarning, "not loaded", "sudo modprobe ppdev"},
      {"lp holds the port", [](MachineFacts& m) { m.parallelPorts.lpLoaded = true; },
       "printer driver lp", FindingVerdict::kWarning, "holds the parallel ports", "sudo rmmod lp"},
      {"the port's node refuses the user",
       [](MachineFacts& m) { m.parallelPorts.nodes[0].userMayOpen = false; },
       "access to /dev/parport0", FindingVerdict::kWarning, "may not open /dev/parport0",
       "usermod -aG lp"},
      {"FTDI's own library", [](MachineFacts& m) { m.libraries.d2xxFound = true; }, "USB libraries",
       FindingVerdict::kOk, "libftd2xx.so, then libftdi", ""},
  };
  // A fresh healthy state per row keeps one row's change out of the next.
  for (const Case& c : cases) {
    MachineFacts facts = Healthy();
    c.change(facts);
    ExpectFinding(Diagnose(facts, kRule), c);
  }
}

// The rule offered as the fix is the package's own lines, without its
// comments, in a command that writes it where a copy goes.
TEST_F(ConnectionDoctor, TheRuleFixIsTheRuleItself) {
  // Clearing the rules makes the doctor offer the rule as its fix.
  MachineFacts facts = Healthy();
  facts.rules.clear();
  const auto findings = Diagnose(facts, kRule);
  const auto rule = std::find_if(findings.begin(), findings.end(),
                                 [](const Finding& f) { return f.check == "udev rule"; });
  ASSERT_NE(rule, findings.end());
  // The fix is a here-document into the local rule path, and its first line after the marker is
  // the rule's first line, not its comment.
  EXPECT_NE(rule->fix.find("sudo tee /etc/udev/rules.d/60-tolva-duzere.rules >/dev/null <<'RULE'\n"
                           "SUBSYSTEM==\"usb\""),
            std::string::npos)
      << rule->fix;
  EXPECT_EQ(rule->fix.find("# the rule"), std::string::npos);
  EXPECT_EQ(rule->fix.find("packaging/"), std::string::npos);
}

}  // namespace
}  // namespace tolva::protocol
