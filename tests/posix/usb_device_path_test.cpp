// Finding the USB device behind an interface path that the enumeration wrote.

#include "platform/posix/usb_device_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"

namespace tolva::platform {
namespace {

const Guid kBoardClass{
    0x58D07210, 0x27C1, 0x11DD, {0xBD, 0x0B, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66}};

// Each path comes from AddUsbDevice and must parse back to its vendor, product and instance;
// ampersand, hash, backslash, slash, tab and control bytes in the instance come back as
// underscores, so FT&8#X\1/2 gives FT_8_X_1_2.
TEST(UsbDevicePath, PathsWrittenByTheEnumerationGiveBackTheirDevice) {
  struct Case {
    std::uint16_t vendorId, productId;
    std::string instance, expected;
  };
  const Case cases[] = {
      {0x04D8, 0xFE6B, "3-1.2", "3-1.2"},
      {0x0403, 0xFE6B, "A9XK22QT", "A9XK22QT"},
      {0x04D8, 0xFE6B, "FT&8#X\\1/2", "FT_8_X_1_2"},
      {0xABCD, 0x0001, std::string("a\tb\x01"), "a_b_"},
  };
  for (const Case& c : cases) {
    MemoryDeviceEnumeration machine;
    const std::string path =
        AddUsbDevice(machine, {kBoardClass, c.vendorId, c.productId, c.instance});
    const auto device = ParseUsbDevicePath(path);
    ASSERT_TRUE(device) << path;
    EXPECT_EQ(device->vendorId, c.vendorId) << path;
    EXPECT_EQ(device->productId, c.productId) << path;
    EXPECT_EQ(device->instance, c.expected) << path;
  }
}

// The prefix, the bus name and the VID_ and PID_ tags are read in upper case as well as lower.
TEST(UsbDevicePath, UpperCasePathsAreRead) {
  const auto device =
      ParseUsbDevicePath("\\\\?\\USB#VID_04D8&PID_FE6B#SN1#{58D07210-27C1-11DD-BD0B-0800200C9A66}");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->vendorId, 0x04D8);
  EXPECT_EQ(device->productId, 0xFE6B);
  EXPECT_EQ(device->instance, "SN1");
}

// Refused: missing or empty parts, an extra hash part, no pid, an &mi_ suffix, hex ids other than
// four digits, non-hex or signed digits, pid before vid, an hid bus, no prefix, and a non-USB
// enumerator.
TEST(UsbDevicePath, OtherPathsNameNoDevice) {
  const std::vector<std::string> paths = {
      "",
      "#",
      "###",
      "\\\\?\\usb",
      "\\\\?\\usb#vid_04d8&pid_fe6b",
      "\\\\?\\usb#vid_04d8&pid_fe6b#3-1.2",
      "\\\\?\\usb#vid_04d8&pid_fe6b##{guid}",
      "\\\\?\\usb#vid_04d8&pid_fe6b#a#b#{guid}",
      "\\\\?\\usb#vid_04d8#3-1.2#{guid}",
      "\\\\?\\usb#vid_04d8&pid_fe6b&mi_00#3-1.2#{guid}",
      "\\\\?\\usb#vid_04d&pid_fe6b#3-1.2#{guid}",
      "\\\\?\\usb#vid_04d8f&pid_fe6b#3-1.2#{guid}",
      "\\\\?\\usb#vid_04g8&pid_fe6b#3-1.2#{guid}",
      "\\\\?\\usb#vid_-4d8&pid_fe6b#3-1.2#{guid}",
      "\\\\?\\usb#pid_fe6b&vid_04d8#3-1.2#{guid}",
      "\\\\?\\hid#vid_04d8&pid_fe6b#3-1.2#{guid}",
      "usb#vid_04d8&pid_fe6b#3-1.2#{guid}",
      "\\\\?\\lptenum#parport#0&parport&0&lpt1#{guid}",
  };
  for (const std::string& path : paths) EXPECT_FALSE(ParseUsbDevicePath(path)) << path;
}

// Over WinUSB an FTDI chip would open and show its own product string, and
// the board behind it would be refused before the D2XX driver was tried.
TEST(UsbDevicePath, TheWinUsbDriverLeavesFtdiChipsToTheD2xxDriver) {
  MemoryDeviceEnumeration machine;
  const std::string board = AddUsbDevice(machine, {kBoardClass, 0x04D8, 0xFE6B, "3-1.2"});
  const std::string ftdiBoard = AddUsbDevice(machine, {kBoardClass, 0x0403, 0xFE6B, "FT8X1"});
  // WinUsbDeviceOf gives back the board's device, refuses vendor 0x0403 even though that path
  // parses, and refuses text that is no path.
  ASSERT_TRUE(WinUsbDeviceOf(board));
  EXPECT_EQ(WinUsbDeviceOf(board)->instance, "3-1.2");
  ASSERT_TRUE(ParseUsbDevicePath(ftdiBoard));
  EXPECT_FALSE(WinUsbDeviceOf(ftdiBoard));
  EXPECT_FALSE(WinUsbDeviceOf("not a path"));
}

// The bus number, a dash, then the port chain joined by dots; an empty chain gives usb followed by
// the bus number.
TEST(UsbDevicePath, APlaceIsNamedAsTheKernelNamesIt) {
  const std::vector<std::uint8_t> none, one{4}, three{1, 2, 14};
  EXPECT_EQ(UsbPlaceName(3, one), "3-4");
  EXPECT_EQ(UsbPlaceName(3, three), "3-1.2.14");
  EXPECT_EQ(UsbPlaceName(255, one), "255-4");
  EXPECT_EQ(UsbPlaceName(2, none), "usb2");
}

// A device matches its path only under the name the enumeration gave it.
TEST(UsbDevicePath, TheInstanceIsTheSerialNumberElseThePlace) {
  // A non-empty serial number wins over the place, and its ampersand, hash and backslash become
  // underscores just as in the enumeration's paths.
  EXPECT_EQ(UsbInstanceName("A9XK22QT", "3-1.2"), "A9XK22QT");
  EXPECT_EQ(UsbInstanceName("", "3-1.2"), "3-1.2");
  EXPECT_EQ(UsbInstanceName("FT&8#X\\1", "3-1.2"), "FT_8_X_1");
}

}  // namespace
}  // namespace tolva::platform
