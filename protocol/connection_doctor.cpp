/*
 * Turns the MachineFacts the platform gathered into an ordered list of findings, each with a
 * check, a verdict, what was found, a fix to copy and the evidence. Diagnose runs five passes in a
 * fixed order (USB devices, udev rules, groups, parallel ports, libraries), and each pass appends
 * to one shared vector, so the list reads in that order. HasProblem, FindingVerdictText and
 * FindingVerdictName then read the verdicts. The USB description and the board findings are
 * exported so other callers can reuse them.
 */
#include "protocol/connection_doctor.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "link/dev_interfaces.h"
#include "protocol/report_texts.h"

namespace tolva::protocol {

namespace {

using platform::MachineFacts;
using platform::NearUsbDevice;

// Rules from 73-seat-late.rules on come after udev gave the seat's user access.
constexpr int kUaccessRuleNumber = 73;

std::string Described(const NearUsbDevice& d) {
  return DescribeUsbDevice(d.vendor, d.product, d.productText, d.node);
}

std::string NodeFacts(const NearUsbDevice& d) {
  char mode[8];
  // The mode is printed as four octal digits, so mode 0664 reads "0664". The text also says
  // whether the node carries the uaccess tag.
  std::snprintf(mode, sizeof mode, "%04o", d.mode);
  return Arg(d.uaccessTag ? Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                                 "%1: владелец %2, группа %3, права %4, "
                                                 "метка uaccess есть"))
                          : Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                                 "%1: владелец %2, группа %3, права %4, "
                                                 "метки uaccess нет")),
             {d.node, d.owner, d.group, mode});
}

// Returns the first group of that name in facts.groups, or null when none is listed, so callers
// must check for null.
const platform::GroupFacts* Group(const MachineFacts& facts, const std::string& name) {
  for (const auto& group : facts.groups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

std::string JoinGroupFix(const std::string& group, const std::string& user) {
  return Arg(
      Tr(QT_TRANSLATE_NOOP("ReportTexts",
                           "sudo usermod -aG %1 %2   # затем выйдите из сеанса и войдите снова")),
      {group, user});
}

// The package, or the rule's own lines written by hand, as commands to copy.
std::string InstallRuleFix(const std::string& packageRule) {
  // The package rule goes into a quoted heredoc that ends at RULE, so the shell writes its lines
  // as they stand.
  std::string fix = Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                             "установите пакет tolva-duzere (он несёт правило) "
                                             "или запишите правило сами:\nsudo tee %1 "
                                             ">/dev/null <<'RULE'")),
                        {kLocalRulePath}) +
                    "\n";
  std::istringstream lines(packageRule);
  // Blank lines and lines starting with '#' are dropped. A rule made of a comment, a blank line
  // and one rule line leaves only that one line.
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') fix += line + "\n";
  }
  // After writing, udev reloads its rules and replays device events, so the new rule reaches a
  // board that is already plugged in.
  return fix + "RULE\nsudo udevadm control --reload && sudo udevadm trigger";
}

// Why this user cannot open a board's node, and what to do about it.
Finding AccessFinding(const MachineFacts& facts, const NearUsbDevice& d,
                      const std::string& packageRule) {
  // Starts as an ok finding with the node's owner, group, mode and tag as evidence, and returns it
  // unchanged when the user may open the node.
  Finding f{Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "доступ к %1")), {d.node}),
            FindingVerdict::kOk,
            Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "этот пользователь может открыть %1")),
                {Described(d)}),
            {},
            {NodeFacts(d)}};
  if (d.userMayOpen) return f;
  f.verdict = FindingVerdict::kProblem;
  // Causes are tried in order and the first that fits wins. A node not in plugdev means no rule
  // set its group. An unknown plugdev group or a user not listed in it means joining the group.
  // Listed but not in this session means logging in again. Otherwise the group is right but access
  // still fails, so udev events are replayed.
  const auto* plugdev = Group(facts, "plugdev");
  if (d.group != "plugdev") {
    f.found = Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                       "узел %1 не принадлежит plugdev: ни одно "
                                       "правило udev не отдало его группе")),
                  {Described(d)});
    f.fix = InstallRuleFix(packageRule);
  } else if (plugdev == nullptr || !plugdev->inDatabase) {
    f.found =
        Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "узел принадлежит plugdev, а %1 не в plugdev")),
            {facts.user});
    f.fix = JoinGroupFix("plugdev", facts.user);
  } else if (!plugdev->inSession) {
    f.found = Arg(
        Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 добавлен в plugdev, но этот сеанс начат раньше")),
        {facts.user});
    f.fix = Tr(QT_TRANSLATE_NOOP(
        "ReportTexts", "выйдите из сеанса и войдите снова (или выполните: newgrp plugdev)"));
  } else {
    f.found = Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                       "узел %1 не открывается этому "
                                       "пользователю, хотя принадлежит plugdev")),
                  {Described(d)});
    f.fix = "sudo udevadm trigger --subsystem-match=usb --attr-match=idProduct=fe6b";
  }
  return f;
}

Finding SerialDriverFinding(const NearUsbDevice& d) {
  // Added only for a board whose interface is held by ftdi_sio. It stays ok unless that serial
  // port is open elsewhere, and it lists the serial ports as evidence.
  Finding f{"ftdi_sio",
            FindingVerdict::kOk,
            Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "микросхемой владеет драйвер ядра ftdi_sio; программа "
                                 "забирает её на время связи и возвращает")),
            {},
            d.serialPorts};
  if (d.serialPortHeld) {
    f.verdict = FindingVerdict::kProblem;
    f.found = Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "последовательный порт микросхемы открыт другой "
                                   "программой; забрать микросхему значит оборвать её"));
    f.fix = Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "закройте программу, которая пользуется "
                                 "последовательным портом, и подключитесь снова"));
  }
  return f;
}

void DiagnoseUsbDevices(const MachineFacts& facts, const std::string& packageRule,
                        std::vector<Finding>& out) {
  bool anyBoard = false;
  // A board is a device with both ids; any other listed device gets a near-device warning. Each
  // board adds a found finding and an access finding, plus a serial-driver finding when ftdi_sio
  // drives its interface.
  for (const auto& d : facts.usbDevices) {
    if (!IsBoardIds(d.vendor, d.product)) {
      out.push_back(NearDeviceFinding(Described(d)));
      continue;
    }
    anyBoard = true;
    out.push_back(BoardFoundFinding(Described(d)));
    out.push_back(AccessFinding(facts, d, packageRule));
    if (d.interfaceDriver == "ftdi_sio") out.push_back(SerialDriverFinding(d));
  }
  // When no device has both ids, including when the list is empty, a single problem finding says
  // so.
  if (!anyBoard) out.push_back(NoBoardFinding());
}

// Reads the leading digits of the file name after the last slash. "/etc/udev/rules.d/60-x.rules"
// gives 60, and a name that starts without a digit gives -1.
int RuleNumber(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  int number = 0;
  std::size_t i = 0;
  // Each step multiplies at most 100000 by ten and adds one digit, giving at most 1000009, which
  // fits in int before min caps it back to 100000.
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    // A file's name is whatever is on the disk: a long number stays large without overflowing.
    number = std::min(number * 10 + (name[i] - '0'), 100000);
  }
  return i == 0 ? -1 : number;
}

Finding RuleFileFinding(const platform::RuleFileFacts& rule) {
  Finding f{Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "правило udev %1")), {rule.path}),
            FindingVerdict::kOk,
            "",
            {},
            {rule.path}};
  const int number = RuleNumber(rule.path);
  // Cases are tried in order. A number of 73 or more warns first, even when the file copies the
  // package rule, while -1 and smaller numbers fall through. The fix moves the file to
  // kLocalRulePath, whose name starts with 60. After that, the package's own file and exact copies
  // are ok, and any other file warns.
  if (number >= kUaccessRuleNumber) {
    f.verdict = FindingVerdict::kWarning;
    f.found =
        Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                 "номер %1: читается после того, как udev дал доступ "
                                 "пользователю за компьютером, так что его uaccess не действует")),
            {std::to_string(number)});
    f.fix = std::string("sudo mv ") + rule.path + " " + kLocalRulePath +
            " && sudo udevadm control --reload && sudo udevadm trigger";
  } else if (rule.path == kPackageRulePath) {
    f.found = Tr(QT_TRANSLATE_NOOP("ReportTexts", "правило пакета"));
  } else if (rule.sameAsPackage) {
    f.found = Tr(QT_TRANSLATE_NOOP("ReportTexts", "копия правила пакета"));
  } else {
    f.verdict = FindingVerdict::kWarning;
    f.found =
        rule.overridesPackage
            ? Tr(QT_TRANSLATE_NOOP("ReportTexts", "заменяет правило пакета и отличается от него"))
            : Tr(QT_TRANSLATE_NOOP("ReportTexts", "называет плату и отличается от правила пакета"));
    f.fix =
        Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "сравните его с %1 и удалите, если оно не нужно")),
            {kPackageRulePath});
  }
  return f;
}

void DiagnoseRules(const MachineFacts& facts, const std::string& packageRule,
                   std::vector<Finding>& out) {
  // A stopped udev is only a warning; the rule checks below still run.
  if (!facts.udevRunning) {
    out.push_back({"udev",
                   FindingVerdict::kWarning,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts", "udev не запущен: правила не применяются")),
                   Tr(QT_TRANSLATE_NOOP(
                       "ReportTexts", "запускайте программу на самом компьютере, не в контейнере")),
                   {}});
  }
  // Only rules marked as setting board access count. With none, a problem finding offers the
  // package rule, and every rule file still gets its own finding after it.
  const bool anyAccessRule = std::any_of(facts.rules.begin(), facts.rules.end(),
                                         [](const auto& r) { return r.setsBoardAccess; });
  if (!anyAccessRule) {
    out.push_back({Tr(QT_TRANSLATE_NOOP("ReportTexts", "правило udev")),
                   FindingVerdict::kProblem,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                        "ни одно правило udev не отдаёт узел платы группе или "
                                        "пользователю за компьютером")),
                   InstallRuleFix(packageRule),
                   {}});
  }
  for (const auto& rule : facts.rules) out.push_back(RuleFileFinding(rule));
}

Finding GroupFinding(const MachineFacts& facts, const platform::GroupFacts& group) {
  Finding f{Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "группа %1")), {group.name}),
            FindingVerdict::kOk,
            Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 в группе %2")), {facts.user, group.name}),
            {},
            {}};
  // The first failing condition decides the finding. Group checks only ever warn, while the access
  // finding reports a problem.
  if (!group.exists) {
    f.verdict = FindingVerdict::kWarning;
    f.found = Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "группы %1 нет")), {group.name});
    f.fix = "sudo groupadd --system " + group.name;
  } else if (!group.inDatabase) {
    f.verdict = FindingVerdict::kWarning;
    f.found =
        Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 не в группе %2")), {facts.user, group.name});
    f.fix = JoinGroupFix(group.name, facts.user);
  } else if (!group.inSession) {
    f.verdict = FindingVerdict::kWarning;
    f.found = Arg(
        Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 добавлен в группу %2, но этот сеанс начат раньше")),
        {facts.user, group.name});
    f.fix = Tr(QT_TRANSLATE_NOOP("ReportTexts", "выйдите из сеанса и войдите снова"));
  }
  return f;
}

void DiagnoseGroups(const MachineFacts& facts, std::vector<Finding>& out) {
  // For root, one not-applicable finding replaces every per-group finding.
  if (facts.user == "root") {
    out.push_back({Tr(QT_TRANSLATE_NOOP("ReportTexts", "группы")),
                   FindingVerdict::kNotApplicable,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts", "root может открыть любое устройство")),
                   {},
                   {}});
    return;
  }
  // Each listed group is judged separately, so one user can collect several warnings.
  for (const auto& group : facts.groups) out.push_back(GroupFinding(facts, group));
}

void DiagnoseParallelPorts(const MachineFacts& facts, std::vector<Finding>& out) {
  const auto& p = facts.parallelPorts;
  const std::string title = Tr(QT_TRANSLATE_NOOP("ReportTexts", "параллельные порты"));
  // With no ports known, a single not-applicable finding ends the pass. Otherwise the port count
  // is reported as ok before any warnings.
  if (p.ports == 0) {
    out.push_back({title,
                   FindingVerdict::kNotApplicable,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                        "ядро не знает параллельных портов (или "
                                        "parport_pc не загружен)")),
                   {},
                   {}});
    return;
  }
  out.push_back({title,
                 FindingVerdict::kOk,
                 Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "параллельных портов в ядре: %1")),
                     {std::to_string(p.ports)}),
                 {},
                 {}});
  // One ppdev warning covers both a module that is not loaded and an empty node list. A loaded lp
  // driver warns separately.
  if (!p.ppdevLoaded || p.nodes.empty()) {
    out.push_back({"ppdev",
                   FindingVerdict::kWarning,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts", "ppdev не загружен: узла /dev/parport нет")),
                   "sudo modprobe ppdev",
                   {}});
  }
  if (p.lpLoaded) {
    out.push_back({Tr(QT_TRANSLATE_NOOP("ReportTexts", "драйвер принтера lp")),
                   FindingVerdict::kWarning,
                   Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                        "драйвер принтера lp держит параллельные "
                                        "порты; программа не может занять порт")),
                   "sudo rmmod lp",
                   {}});
  }
  // Only nodes this user cannot open get a finding, and its fix joins that node's own group.
  for (const auto& node : p.nodes) {
    if (node.userMayOpen) continue;
    out.push_back({Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "доступ к %1")), {node.path}),
                   FindingVerdict::kWarning,
                   Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 не может открыть %2 (группа %3)")),
                       {facts.user, node.path, node.group}),
                   JoinGroupFix(node.group, facts.user),
                   {}});
  }
}

void DiagnoseLibraries(const MachineFacts& facts, std::vector<Finding>& out) {
  const auto& l = facts.libraries;
  // Always adds exactly one ok finding; only the text depends on whether libftd2xx.so was found.
  out.push_back(
      {Tr(QT_TRANSLATE_NOOP("ReportTexts", "библиотеки USB")),
       FindingVerdict::kOk,
       Arg(l.d2xxFound ? Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                              "libusb %1, libftdi %2; платы на FTDI открываются "
                                              "через libftd2xx.so, затем libftdi"))
                       : Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                              "libusb %1, libftdi %2; платы на FTDI открываются "
                                              "через libftdi (libftd2xx.so нет)")),
           {l.libusbVersion, l.libftdiVersion}),
       {},
       {}});
}

}  // namespace

// Needs the board product together with one of the two vendor ids, so a board vendor with another
// product is not a board.
bool IsBoardIds(std::uint16_t vendor, std::uint16_t product) {
  return product == link::kBoardProductId &&
         (vendor == link::kMicrochipVendorId || vendor == link::kFtdiVendorId);
}

std::string DescribeUsbDevice(std::uint16_t vendor, std::uint16_t product,
                              const std::string& productText, const std::string& where) {
  char ids[16];
  // Each id is printed as four uppercase hex digits, so vendor 0x0ABC with product 0x0001 reads
  // 0ABC:0001. The product text is added in quotes only when it is not empty.
  std::snprintf(ids, sizeof ids, "%04X:%04X", vendor, product);
  const std::string named =
      productText.empty() ? ids : std::string(ids) + " \"" + productText + "\"";
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1 на %2")), {named, where});
}

Finding NearDeviceFinding(const std::string& described) {
  return {Tr(QT_TRANSLATE_NOOP("ReportTexts", "устройство рядом с идентификаторами платы")),
          FindingVerdict::kWarning,
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                   "у %1 производитель или изделие как у платы, но не оба")),
              {described}),
          Tr(QT_TRANSLATE_NOOP("ReportTexts",
                               "если это плата, её микросхема USB не настроена на производителя "
                               "04D8 или 0403 и изделие FE6B; программа её не ищет")),
          {}};
}

Finding BoardFoundFinding(const std::string& described) {
  return {Tr(QT_TRANSLATE_NOOP("ReportTexts", "плата на USB")),
          FindingVerdict::kOk,
          Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "найдена %1")), {described}),
          {},
          {}};
}

Finding NoBoardFinding() {
  return {
      Tr(QT_TRANSLATE_NOOP("ReportTexts", "плата на USB")),
      FindingVerdict::kProblem,
      Tr(QT_TRANSLATE_NOOP("ReportTexts",
                           "нет устройства USB с производителем 04D8 или 0403 и изделием FE6B")),
      Tr(QT_TRANSLATE_NOOP("ReportTexts",
                           "подключите плату кабелем, который передаёт данные; концентратор без "
                           "своего питания может не питать плату; затем повторите диагностику")),
      {}};
}

// True when any one id matches, so every pair IsBoardIds accepts also passes here. A board vendor
// with another product passes only here.
bool NearBoardIds(std::uint16_t vendor, std::uint16_t product) {
  return vendor == link::kMicrochipVendorId || vendor == link::kFtdiVendorId ||
         product == link::kBoardProductId;
}

// The passes run in this order and never stop early, so later findings appear even after a
// problem.
std::vector<Finding> Diagnose(const MachineFacts& facts, const std::string& packageRule) {
  std::vector<Finding> findings;
  DiagnoseUsbDevices(facts, packageRule, findings);
  DiagnoseRules(facts, packageRule, findings);
  DiagnoseGroups(facts, findings);
  DiagnoseParallelPorts(facts, findings);
  DiagnoseLibraries(facts, findings);
  return findings;
}

// Only kProblem counts, so warnings alone, or an empty list, give false.
bool HasProblem(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.verdict == FindingVerdict::kProblem; });
}

// kNotApplicable and any value outside the enum fall to the default text.
std::string FindingVerdictText(FindingVerdict verdict) {
  switch (verdict) {
    case FindingVerdict::kOk:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "в порядке"));
    case FindingVerdict::kWarning:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "внимание"));
    case FindingVerdict::kProblem:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "неполадка"));
    default:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "не относится"));
  }
}

// kNotApplicable and any value outside the enum both map to "not_applicable".
const char* FindingVerdictName(FindingVerdict verdict) {
  switch (verdict) {
    case FindingVerdict::kOk:
      return "ok";
    case FindingVerdict::kWarning:
      return "warning";
    case FindingVerdict::kProblem:
      return "problem";
    default:
      return "not_applicable";
  }
}

}  // namespace tolva::protocol
