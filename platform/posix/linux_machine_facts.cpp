/*
 * Gathers facts about this Linux machine for a diagnostic report by reading files under the roots
 * in MachineRoots, together with the user and group databases and the USB libraries.
 * ReadMachineFacts calls one reader per area in turn, and no reader shares state with another. A
 * missing file or folder gives empty or default facts rather than an error: a stream that fails to
 * open yields no text, and each directory walk stops at its first error code. USB devices and
 * parallel port nodes are sorted by path, so the report keeps a stable order.
 */
#include "platform/posix/linux_machine_facts.h"

#include <dlfcn.h>
#include <grp.h>
#include <libftdi1/ftdi.h>
#include <libusb.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/posix/serial_port_holders.h"
#include "platform/sysfs_attribute_text.h"

namespace tolva::platform {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty line, which atoi later reads as 0.
std::string FirstLine(const fs::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

// Keeps the whole text, trailing newline included; an unreadable file gives an empty string.
std::string WholeFile(const fs::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Passing each byte as unsigned char keeps bytes above 127 from reaching tolower as negative
// values, which it does not accept.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Falls back to the numeric id when the database has no entry, so the report still shows
// something.
std::string NameOfGroup(gid_t gid) {
  const group* g = getgrgid(gid);
  return g != nullptr ? g->gr_name : std::to_string(gid);
}

std::string NameOfUser(uid_t uid) {
  const passwd* p = getpwuid(uid);
  return p != nullptr ? p->pw_name : std::to_string(uid);
}

// udev's database keeps a device's tags as "G:" lines (and "Q:" for the current ones).
bool TaggedUaccess(const MachineRoots& roots, int bus, int device) {
  // USB device nodes take their minor number from 128 per bus, e.g. bus 3 device 5 gives 2*128 + 4
  // = 260, so the record read is c189:260.
  const int minor = (bus - 1) * 128 + (device - 1);
  std::ifstream data(fs::path(roots.run) / "udev/data" / ("c189:" + std::to_string(minor)));
  std::string line;
  while (std::getline(data, line)) {
    // Only exact lines count; a missing database file means no tag.
    if (line == "G:uaccess" || line == "Q:uaccess") return true;
  }
  return false;
}

void ReadInterface(const fs::path& device, NearUsbDevice& d) {
  // Only interface 0 of configuration 1 is examined, e.g. "1-2:1.0" below device "1-2".
  const fs::path interface = device / (device.filename().string() + ":1.0");
  std::error_code error;
  // With no driver bound the link is missing and interfaceDriver is left untouched.
  const fs::path driver = fs::read_symlink(interface / "driver", error);
  if (!error) d.interfaceDriver = driver.filename().string();
  // Each entry whose name starts with tty is taken as a serial port and named under /dev.
  for (fs::directory_iterator it(interface, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("tty", 0) == 0) d.serialPorts.push_back("/dev/" + name);
  }
  // True when any one of the ports is held by another program.
  for (const auto& port : d.serialPorts)
    d.serialPortHeld = d.serialPortHeld || HeldByAnotherProgram(port);
}

std::optional<NearUsbDevice> ReadUsbDevice(const MachineRoots& roots, const fs::path& device,
                                           const NearIds& near) {
  const auto vendor = UsbIdFromAttribute(WholeFile(device / "idVendor"));
  const auto product = UsbIdFromAttribute(WholeFile(device / "idProduct"));
  // Devices whose ids cannot be read, or that `near` rejects, are left out before any other file
  // is read.
  if (!vendor || !product || !near(*vendor, *product)) return std::nullopt;
  NearUsbDevice d;
  d.vendor = *vendor;
  d.product = *product;
  d.productText = TextFromAttribute(WholeFile(device / "product"));
  const int bus = std::atoi(FirstLine(device / "busnum").c_str());
  const int number = std::atoi(FirstLine(device / "devnum").c_str());
  char node[32];
  // Zero-padded to three digits, e.g. bus 1 device 7 gives /bus/usb/001/007 under the dev root.
  std::snprintf(node, sizeof node, "/bus/usb/%03d/%03d", bus, number);
  d.node = roots.dev + node;
  struct stat file {};
  // When the node cannot be stat'd, owner, group, mode and userMayOpen keep their defaults.
  if (stat(d.node.c_str(), &file) == 0) {
    d.owner = NameOfUser(file.st_uid);
    d.group = NameOfGroup(file.st_gid);
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file type.
    d.mode = file.st_mode & 07777;
    // access checks with the real user id, so the answer is for the person running the program.
    d.userMayOpen = access(d.node.c_str(), R_OK | W_OK) == 0;
  }
  d.uaccessTag = TaggedUaccess(roots, bus, number);
  ReadInterface(device, d);
  return d;
}

std::vector<NearUsbDevice> ReadUsbDevices(const MachineRoots& roots, const NearIds& near) {
  std::vector<NearUsbDevice> devices;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(roots.sys) / "bus/usb/devices", error), end;
       !error && it != end; it.increment(error)) {
    // Names with a colon are interfaces; every other entry, root hubs included, is a device.
    if (it->path().filename().string().find(':') != std::string::npos) continue;  // an interface
    if (auto d = ReadUsbDevice(roots, it->path(), near)) devices.push_back(*d);
  }
  std::sort(devices.begin(), devices.end(),
            [](const auto& a, const auto& b) { return a.node < b.node; });
  return devices;
}

bool NamesBoard(const std::string& line) {
  const std::string text = Lower(line);
  // Matched on the lowered line, so rules written with upper-case hex digits count as well.
  return text.find("fe6b") != std::string::npos &&
         (text.find("04d8") != std::string::npos || text.find("0403") != std::string::npos);
}

bool SetsAccess(const std::string& line) {
  // Matched as plain substrings and case-sensitive, so TAG+="uaccess" also counts.
  return line.find("MODE") != std::string::npos || line.find("GROUP") != std::string::npos ||
         line.find("uaccess") != std::string::npos;
}

// udev reads the rule files of its folders as one list ordered by name;
// a file in /etc replaces one of the same name in /run or /usr/lib.
std::vector<RuleFileFacts> ReadRules(const MachineRoots& roots, const std::string& packageRule) {
  const std::string packageName = "60-tolva-duzere.rules";
  // The folders are walked lib, run, etc, and a later one overwrites an earlier entry of the same
  // name, so /etc wins; the map then yields the names in sorted order.
  std::map<std::string, fs::path> byName;
  for (const fs::path& folder :
       {fs::path(roots.lib) / "udev/rules.d", fs::path(roots.run) / "udev/rules.d",
        fs::path(roots.etc) / "udev/rules.d"}) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".rules") byName[it->path().filename().string()] = it->path();
    }
  }
  std::vector<RuleFileFacts> rules;
  for (const auto& [name, path] : byName) {
    const std::string text = WholeFile(path);
    std::istringstream lines(text);
    RuleFileFacts rule;
    bool names = false;
    for (std::string line; std::getline(lines, line);) {
      // Blank and comment lines are skipped; a file with no line naming the board is left out.
      if (line.empty() || line[0] == '#' || !NamesBoard(line)) continue;
      names = true;
      rule.setsBoardAccess = rule.setsBoardAccess || SetsAccess(line);
    }
    if (!names) continue;
    rule.path = path.string();
    // Compared byte for byte, so a difference only in whitespace already counts as a changed copy.
    rule.sameAsPackage = text == packageRule;
    // A file of the package's name in /run or /etc replaces the package's own copy in the lib
    // folder.
    rule.overridesPackage =
        name == packageName && path.parent_path() != fs::path(roots.lib) / "udev/rules.d";
    rules.push_back(rule);
  }
  return rules;
}

// inDatabase is what the group database grants the user at login, inSession what this process
// holds now; they differ until the user logs in again after being added.
GroupFacts ReadGroup(const std::string& name) {
  GroupFacts facts{name};
  const group* g = getgrnam(name.c_str());
  if (g == nullptr) return facts;
  facts.exists = true;
  const gid_t gid = g->gr_gid;
  if (const passwd* p = getpwuid(getuid())) {
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // A list too small makes getgrouplist return -1 and set count to the number needed, so the
    // second call fills a resized list.
    if (getgrouplist(p->pw_name, p->pw_gid, groups.data(), &count) < 0) {
      groups.resize(static_cast<std::size_t>(count));
      getgrouplist(p->pw_name, p->pw_gid, groups.data(), &count);
    }
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    facts.inDatabase = std::find(groups.begin(), groups.end(), gid) != groups.end();
  }
  // getgroups(0, nullptr) gives the count and the second call fills the list; an error leaves it
  // empty.
  std::vector<gid_t> session(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
  session.resize(static_cast<std::size_t>(
      std::max(getgroups(static_cast<int>(session.size()), session.data()), 0)));
  facts.inSession =
      getgid() == gid || std::find(session.begin(), session.end(), gid) != session.end();
  return facts;
}

ParallelPortState ReadParallelPorts(const MachineRoots& roots) {
  ParallelPortState facts;
  std::error_code error;
  // The ports are devices of the parport bus (its drivers' devices are not).
  for (fs::directory_iterator it(fs::path(roots.sys) / "bus/parport/devices", error), end;
       !error && it != end; it.increment(error)) {
    if (ParportNumberFromName(it->path().filename().string())) ++facts.ports;
  }
  std::ifstream modules(fs::path(roots.proc) / "modules");
  for (std::string line; std::getline(modules, line);) {
    // The first field of each line is the module name; a module counts only on an exact match.
    const std::string name = line.substr(0, line.find(' '));
    facts.ppdevLoaded = facts.ppdevLoaded || name == "ppdev";
    facts.lpLoaded = facts.lpLoaded || name == "lp";
  }
  for (fs::directory_iterator it(roots.dev, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("parport", 0) != 0) continue;
    struct stat file {};
    // A node that cannot be stat'd is skipped rather than reported with default values.
    if (stat(it->path().c_str(), &file) != 0) continue;
    facts.nodes.push_back({it->path().string(), NameOfGroup(file.st_gid), file.st_mode & 07777,
                           access(it->path().c_str(), R_OK | W_OK) == 0});
  }
  std::sort(facts.nodes.begin(), facts.nodes.end(),
            [](const auto& a, const auto& b) { return a.path < b.path; });
  return facts;
}

LibraryFacts ReadLibraries() {
  LibraryFacts facts;
  const libusb_version* usb = libusb_get_version();
  facts.libusbVersion = std::to_string(usb->major) + "." + std::to_string(usb->minor) + "." +
                        std::to_string(usb->micro);
  facts.libftdiVersion = ftdi_get_library_version().version_str;
  // Only the presence of D2XX is checked: it is loaded with lazy binding and closed at once.
  if (void* d2xx = dlopen("libftd2xx.so", RTLD_LAZY)) {
    facts.d2xxFound = true;
    dlclose(d2xx);
  }
  return facts;
}

}  // namespace

MachineFacts ReadMachineFacts(const std::string& packageRule, const NearIds& near,
                              const MachineRoots& roots) {
  MachineFacts facts;
  facts.user = NameOfUser(getuid());
  // udev counts as running when its control socket exists under the run root.
  facts.udevRunning = fs::exists(fs::path(roots.run) / "udev/control");
  facts.usbDevices = ReadUsbDevices(roots, near);
  facts.rules = ReadRules(roots, packageRule);
  facts.groups = {ReadGroup("plugdev"), ReadGroup("lp")};
  facts.parallelPorts = ReadParallelPorts(roots);
  facts.libraries = ReadLibraries();
  return facts;
}

}  // namespace tolva::platform
