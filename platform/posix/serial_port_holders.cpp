/*
 * Finds the tty nodes that udev places under a USB device with given vendor id, product id and
 * product string, and decides whether another program holds such a node. SerialPortsOf walks
 * udev's tty subsystem and climbs from each tty to its usb_device parent to match the ids.
 * HeldByAnotherProgram first looks through every numeric entry of the process folder for an open
 * descriptor on the node's character device, then for a UUCP lock file naming a living owner. No
 * state is kept between calls.
 */
#include "platform/posix/serial_port_holders.h"

#include <libudev.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/sysfs_attribute_text.h"

namespace tolva::platform {

namespace {

namespace fs = std::filesystem;

// False when the attribute is absent; otherwise the id parsed by UsbIdFromAttribute must equal
// `wanted`.
bool IdIs(udev_device* device, const char* name, std::uint16_t wanted) {
  const char* value = udev_device_get_sysattr_value(device, name);
  return value != nullptr && UsbIdFromAttribute(value) == wanted;
}

// The comparison is exact, byte for byte, with no trimming.
bool AttributeIs(udev_device* device, const char* name, std::string_view wanted) {
  const char* value = udev_device_get_sysattr_value(device, name);
  return value != nullptr && std::string_view(value) == wanted;
}

// Matching is by device number (st_rdev), not by path, so a descriptor opened through another name
// for the same character device still counts.
bool OpenedBy(const fs::path& process, dev_t device) {
  std::error_code error;
  // A listing error ends the loop instead of throwing, so a process whose fd folder this user may
  // not read counts as not having the node open.
  for (fs::directory_iterator fd(process / "fd", error), end; !error && fd != end;
       fd.increment(error)) {
    struct stat file {};
    if (stat(fd->path().c_str(), &file) == 0 && S_ISCHR(file.st_mode) && file.st_rdev == device) {
      return true;
    }
  }
  return false;
}

bool OpenInAnotherProcess(const std::string& node, const std::string& processes) {
  struct stat port {};
  // A node that is missing or is not a character device is taken as held by no one.
  if (stat(node.c_str(), &port) != 0 || !S_ISCHR(port.st_mode)) return false;
  // This process's own descriptors are skipped, so having the node open here does not count as
  // another holder.
  const std::string self = std::to_string(getpid());
  std::error_code error;
  for (fs::directory_iterator entry(processes, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only all-digit names in the process folder are processes; entries such as "self" are passed
    // over.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (name != self && OpenedBy(entry->path(), port.st_rdev)) return true;
  }
  return false;
}

// A lock file holds the owner's process number, as text (or, from old
// programs, as four binary bytes, which are not trusted here).
bool LockedByLivingProcess(const fs::path& lock) {
  std::ifstream file(lock);
  std::string text;
  // A missing, unreadable or empty lock file is no lock.
  if (!file || !std::getline(file, text)) return false;
  // Leading spaces are skipped, as UUCP lock files pad the number to a fixed width, e.g. "
  // 4321".
  const auto start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  int owner = 0;
  // from_chars stops at the first non-digit, so a trailing newline is accepted; text that does not
  // begin with a digit fails and the file is ignored.
  const auto [end, failure] =
      std::from_chars(text.data() + start, text.data() + text.size(), owner);
  // Zero, a negative number or this process's own number is not a lock held by another.
  if (failure != std::errc{} || owner <= 0 || owner == getpid()) return false;
  // Signal 0 only tests that the process exists: success, or EPERM for a process of another user,
  // means it is alive, while ESRCH marks a stale lock.
  return kill(owner, 0) == 0 || errno == EPERM;
}

}  // namespace

std::vector<std::string> SerialPortsOf(std::uint16_t vendor, std::uint16_t product,
                                       const std::string& productText) {
  std::vector<std::string> nodes;
  udev* context = udev_new();
  // An empty list is returned when udev cannot be opened.
  if (context == nullptr) return nodes;
  udev_enumerate* enumerate = udev_enumerate_new(context);
  udev_enumerate_add_match_subsystem(enumerate, "tty");
  udev_enumerate_scan_devices(enumerate);
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
    udev_device* tty = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
    if (tty == nullptr) continue;
    // The parent is owned by the child and is not released on its own.
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device");
    // Ttys without a device node are skipped.
    const char* node = udev_device_get_devnode(tty);
    if (usb != nullptr && node != nullptr && IdIs(usb, "idVendor", vendor) &&
        IdIs(usb, "idProduct", product) && AttributeIs(usb, "product", productText)) {
      nodes.emplace_back(node);
    }
    // Unreferencing the tty also releases the usb parent taken from it, so `usb` must not be used
    // after this.
    udev_device_unref(tty);
  }
  udev_enumerate_unref(enumerate);
  udev_unref(context);
  return nodes;
}

// Lock files are read only when no process is found with the node open.
bool HeldByAnotherProgram(const std::string& node, const HolderSearch& where) {
  if (OpenInAnotherProcess(node, where.processes)) return true;
  // E.g. "/dev/ttyUSB0" gives "LCK..ttyUSB0", looked for in each lock folder in order.
  const std::string lockName = "LCK.." + fs::path(node).filename().string();
  for (const std::string& folder : where.lockFolders) {
    if (LockedByLivingProcess(fs::path(folder) / lockName)) return true;
  }
  return false;
}

}  // namespace tolva::platform
