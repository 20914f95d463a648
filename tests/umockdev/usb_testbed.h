#pragma once

// A umockdev test bed with bus 1 and its root hub, into which emulated USB
// devices are plugged and from which they are unplugged: for each, the
// sysfs directory that udev and libusb read (ids, strings, serial number,
// bus and device numbers, descriptors), the node /dev/bus/usb/001/DDD, and
// the device's usbdevfs handler behind the node. While the bed lives, /sys
// and /dev of the whole process are the bed's (the test runs under the
// umockdev preload library), so only one lives at a time.

#include <string>

#include "usbdevfs_device.h"

struct _UMockdevTestbed;

namespace tolva::testing {

class UsbTestbed {
 public:
  UsbTestbed();
  ~UsbTestbed();
  UsbTestbed(const UsbTestbed&) = delete;
  UsbTestbed& operator=(const UsbTestbed&) = delete;

  // True when the process runs under the umockdev preload library, without
  // which udev and libusb would see the real machine.
  static bool Preloaded();

  void Plug(UsbdevfsDevice& device);
  // The device is gone: its node answers ENODEV to whoever still holds it
  // open, its sysfs directory and node disappear and udev hears of it.
  void Unplug(UsbdevfsDevice& device);
  // Whether this process holds the device's node open.
  bool NodeOpen(const UsbdevfsDevice& device) const;
  // The permissions of the device's node (0: nobody may open it).
  void SetNodeMode(const UsbdevfsDevice& device, unsigned mode);

 private:
  static std::string SysPath(const EmulatedDeviceFacts& facts);

  _UMockdevTestbed* testbed_;
  std::string root_;
};

}  // namespace tolva::testing
