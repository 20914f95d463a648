/*
 * Builds a umockdev test bed that libudev and libusb see as bus 1 when the process runs under the
 * preload library. Each bed starts with a root hub. Plug attaches the device's ioctl handler to
 * its node, then adds a sysfs record made from its facts and descriptors. Unplug tells the device,
 * sends a remove event and takes both away. SetNodeMode and NodeOpen reach the node's file under
 * the bed's root directory.
 */
#include "usb_testbed.h"

#include <sys/stat.h>
#include <umockdev.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tolva::testing {

namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[3];
  for (std::uint8_t b : bytes) {
    // Upper-case pairs with no separator, so {0x12, 0x01} gives "1201". The buffer holds two
    // digits and the terminator.
    std::snprintf(digits, sizeof digits, "%02X", b);
    text += digits;
  }
  return text;
}

std::string Hex4(std::uint16_t value) {
  char digits[5];
  // Four lower-case digits, as sysfs attribute files show ids: 0x04D8 gives "04d8".
  std::snprintf(digits, sizeof digits, "%04x", value);
  return digits;
}

// "A:" lines take their value with a backslash before a line end and a backslash.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string DeviceRecord(const UsbdevfsDevice& device, const std::string& sysPath) {
  const EmulatedDeviceFacts& f = device.Facts();
  const std::string number = std::to_string(f.address);
  const std::string node = device.NodePath();
  const std::string descriptors = Hex(device.Descriptors());
  // The record's paths are relative: "/sys" is cut from the sysfs path here, and "/dev/" from the
  // node path on the next line.
  std::string record = "P: " + sysPath.substr(4) + "\n";  // without "/sys"
  record += "N: " + node.substr(5) + "=" + descriptors + "\n";
  record += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=" + node + "\n";
  // DEVNUM takes the node path's last three characters, so the node's name must end in the
  // three-digit device number.
  record += "E: BUSNUM=001\nE: DEVNUM=" + node.substr(node.size() - 3) + "\n";
  record += "A: idVendor=" + Hex4(f.vendorId) + "\\n\n";
  record += "A: idProduct=" + Hex4(f.productId) + "\\n\n";
  record += "A: bcdDevice=" + Hex4(f.release) + "\\n\n";
  // An empty text writes no attribute, matching the zero string index its descriptor gets.
  if (!f.manufacturer.empty()) record += "A: manufacturer=" + Escaped(f.manufacturer) + "\\n\n";
  if (!f.product.empty()) record += "A: product=" + Escaped(f.product) + "\\n\n";
  if (!f.serial.empty()) record += "A: serial=" + Escaped(f.serial) + "\\n\n";
  record += "A: busnum=1\\n\nA: devnum=" + number + "\\n\n";
  record += "A: bConfigurationValue=1\\n\nA: bNumInterfaces= 1\\n\nA: speed=12\\n\n";
  record += "H: descriptors=" + descriptors + "\n";
  return record;
}

void AddFromString(UMockdevTestbed* testbed, const std::string& record) {
  GError* error = nullptr;
  if (!umockdev_testbed_add_from_string(testbed, record.c_str(), &error)) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("the test bed refused a device: " + message);
  }
}

// The root hub of bus 1, as a machine's sysfs shows it; libusb finds the
// parents of the devices on the bus through it.
std::string RootHubRecord() {
  const std::string descriptors =
      Hex({0x12, 0x01, 0x00, 0x02, 0x09, 0x00, 0x01, 0x40, 0x6B, 0x1D, 0x02, 0x00, 0x06, 0x06, 0x03,
           0x02, 0x01, 0x01, 0x09, 0x02, 0x19, 0x00, 0x01, 0x01, 0x00, 0xE0, 0x00, 0x09, 0x04, 0x00,
           0x00, 0x01, 0x09, 0x00, 0x00, 0x00, 0x07, 0x05, 0x81, 0x03, 0x04, 0x00, 0x0C});
  return "P: /devices/usb1\n"
         "N: bus/usb/001/001=" +
         descriptors +
         "\n"
         "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=/dev/bus/usb/001/001\n"
         "E: BUSNUM=001\nE: DEVNUM=001\n"
         "A: idVendor=1d6b\\n\nA: idProduct=0002\\n\nA: busnum=1\\n\nA: devnum=1\\n\n"
         "A: bConfigurationValue=1\\n\nA: speed=480\\n\n"
         "H: descriptors=" +
         descriptors + "\n";
}

}  // namespace

UsbTestbed::UsbTestbed() : testbed_(umockdev_testbed_new()) {
  // The root directory is kept as a std::string because SetNodeMode and NodeOpen join it to node
  // paths.
  gchar* root = umockdev_testbed_get_root_dir(testbed_);
  root_ = root;
  g_free(root);
  // Every bed gets bus 1's root hub before any device is plugged.
  AddFromString(testbed_, RootHubRecord());
}

UsbTestbed::~UsbTestbed() {
  g_object_unref(testbed_);
}

bool UsbTestbed::Preloaded() {
  const char* preload = std::getenv("LD_PRELOAD");
  // Without the preload library, libudev and libusb would see the machine's own sysfs and /dev
  // rather than the bed's.
  return preload != nullptr &&
         std::string(preload).find("libumockdev-preload") != std::string::npos;
}

std::string UsbTestbed::SysPath(const EmulatedDeviceFacts& facts) {
  return "/sys/devices/usb1/1-" + std::to_string(facts.port);
}

void UsbTestbed::Plug(UsbdevfsDevice& device) {
  // The handler first: libusb may open the node as soon as udev announces it.
  GError* error = nullptr;
  if (!umockdev_testbed_attach_ioctl(testbed_, device.NodePath().c_str(), device.Handler(),
                                     &error)) {
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("the test bed refused the handler of " + device.NodePath());
  }
  AddFromString(testbed_, DeviceRecord(device, SysPath(device.Facts())));
}

void UsbTestbed::Unplug(UsbdevfsDevice& device) {
  device.Unplug();
  const std::string sysPath = SysPath(device.Facts());
  umockdev_testbed_uevent(testbed_, sysPath.c_str(), "remove");
  umockdev_testbed_remove_device(testbed_, sysPath.c_str());
  GError* error = nullptr;
  umockdev_testbed_detach_ioctl(testbed_, device.NodePath().c_str(), &error);
  // Errors of the removal are dropped rather than thrown.
  if (error != nullptr) g_error_free(error);
}

void UsbTestbed::SetNodeMode(const UsbdevfsDevice& device, unsigned mode) {
  const std::string path = root_ + device.NodePath();
  // Mode 0 takes every permission bit away from the node, which the open-fault test uses to make
  // the open fail.
  if (chmod(path.c_str(), static_cast<mode_t>(mode)) != 0)
    throw std::runtime_error("cannot change the mode of " + path);
}

// The descriptors of the process that point at the node's file in the bed.
bool UsbTestbed::NodeOpen(const UsbdevfsDevice& device) const {
  const std::filesystem::path node = root_ + device.NodePath();
  std::error_code error;
  // If /proc/self/fd cannot be read, error is set and the loop runs zero times, so the answer is
  // false.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::error_code unreadable;
    // A descriptor whose link cannot be read yields an empty path, which never matches the node.
    if (std::filesystem::read_symlink(entry.path(), unreadable) == node) return true;
  }
  return false;
}

}  // namespace tolva::testing
