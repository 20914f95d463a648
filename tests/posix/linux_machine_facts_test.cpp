// The connection doctor's facts as read from a made-up machine: sysfs with
// a board behind an FTDI chip bound to ftdi_sio, an FTDI chip with its
// factory ids and an unrelated device; the board's node; udev's database,
// its rule folders with an edited copy of the rule in /etc and an old rule
// numbered 80; /proc/modules with ppdev and lp; one parallel port.

#include "platform/posix/linux_machine_facts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "protocol/connection_doctor.h"

namespace tolva::platform {
namespace {

namespace fs = std::filesystem;

// The rule the package ships: the lib copy matches it and the etc copy differs in MODE, so only
// the etc copy counts as changed.
constexpr const char* kPackageRule =
    "ATTR{idVendor}==\"0403\", ATTR{idProduct}==\"fe6b\", GROUP=\"plugdev\"\n";

// Creates the parent folders first, so any made-up path can be written in one call.
void Put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A sysfs USB device with the attribute files the reader looks at, each ending in a newline;
// busnum 1 and devnum 2 for 1-1 match the node dev/bus/usb/001/002 made below.
void UsbDevice(const fs::path& sys, const std::string& name, const char* vendor,
               const char* product, const char* text, int number) {
  const fs::path d = sys / "bus/usb/devices" / name;
  Put(d / "idVendor", std::string(vendor) + "\n");
  Put(d / "idProduct", std::string(product) + "\n");
  Put(d / "product", std::string(text) + "\n");
  Put(d / "busnum", "1\n");
  Put(d / "devnum", std::to_string(number) + "\n");
}

class MadeUpMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removed first so that files from an earlier run cannot leak into this run's facts.
    fs::remove_all(root);
    roots = {(root / "sys").string(), (root / "dev").string(), (root / "run").string(),
             (root / "etc").string(), (root / "lib").string(), (root / "proc").string()};
    const fs::path sys = roots.sys;
    UsbDevice(sys, "1-1", "0403", "fe6b", "KordUSB for Norvalis", 2);
    // The ttyUSB0 folder under the interface is what the reader reports as the board's serial port
    // /dev/ttyUSB0.
    fs::create_directories(sys / "bus/usb/devices/1-1/1-1:1.0/ttyUSB0");
    fs::create_directories(sys / "bus/drivers/ftdi_sio");
    // The interface's driver link points at the ftdi_sio folder, and its target's name becomes
    // interfaceDriver.
    fs::create_directory_symlink(sys / "bus/drivers/ftdi_sio",
                                 sys / "bus/usb/devices/1-1/1-1:1.0/driver");
    // 1-2 shares the board's vendor id and is listed; 1-3 shares neither id and is left out of
    // usbDevices.
    UsbDevice(sys, "1-2", "0403", "6001", "FT232R USB UART", 3);
    UsbDevice(sys, "1-3", "046d", "c52b", "Receiver", 4);
    // An interface entry at the top of the devices folder, with no idVendor, which must not count
    // as a device.
    fs::create_directories(sys / "bus/usb/devices/1-1:1.0");
    Put(root / "dev/bus/usb/001/002", "");
    // The mode that board.mode must report.
    fs::permissions(root / "dev/bus/usb/001/002", fs::perms(0660));
    // Its G: line carries the uaccess tag that sets uaccessTag.
    Put(root / "run/udev/data/c189:1", "E:ID_VENDOR=FTDI\nG:uaccess\n");
    // The control file's presence is what makes udevRunning true.
    Put(root / "run/udev/control", "");
    Put(root / "lib/udev/rules.d/60-tolva-duzere.rules", kPackageRule);
    // The default rule at 50 is not among the rules reported, so it must not be read as setting
    // board access.
    Put(root / "lib/udev/rules.d/50-udev-default.rules", "SUBSYSTEM==\"usb\", MODE=\"0664\"\n");
    // Same name as the lib copy, so this one replaces it; its MODE line makes it differ from the
    // package rule while still setting board access.
    Put(root / "etc/udev/rules.d/60-tolva-duzere.rules",
        "ATTR{idVendor}==\"0403\", ATTR{idProduct}==\"fe6b\", MODE=\"0666\"\n");
    // Upper-case ids in this older rule still count as setting board access.
    Put(root / "etc/udev/rules.d/80-old.rules",
        "# 04d8 fe6b\nATTRS{idVendor}==\"04D8\", ATTRS{idProduct}==\"FE6B\", GROUP=\"users\"\n");
    // ppdev and lp in the line form of /proc/modules, which set ppdevLoaded and lpLoaded.
    Put(root / "proc/modules", "ppdev 24576 0 - Live 0x0\nlp 20480 0 - Live 0x0\n");
    fs::create_directories(sys / "bus/parport/devices/parport0");
    // parport0.0 is a device on the port, not a port, so ports stays 1.
    fs::create_directories(sys / "bus/parport/devices/parport0.0");
    Put(root / "dev/parport0", "");
  }

  fs::path root = fs::path(::testing::TempDir()) / "machine";
  MachineRoots roots;
};

TEST_F(MadeUpMachine, ReadsTheBoardItsNodeAndItsDriver) {
  const MachineFacts facts = ReadMachineFacts(kPackageRule, protocol::NearBoardIds, roots);
  ASSERT_EQ(facts.usbDevices.size(), 2u) << "the board and the FTDI chip, not the receiver";
  const NearUsbDevice& board = facts.usbDevices[0];
  EXPECT_EQ(board.vendor, 0x0403);
  EXPECT_EQ(board.product, 0xFE6B);
  EXPECT_EQ(board.productText, "KordUSB for Norvalis");
  EXPECT_EQ(board.node, roots.dev + "/bus/usb/001/002");
  EXPECT_EQ(board.mode, 0660u);
  EXPECT_TRUE(board.uaccessTag);
  EXPECT_EQ(board.interfaceDriver, "ftdi_sio");
  EXPECT_EQ(board.serialPorts, std::vector<std::string>{"/dev/ttyUSB0"});
  EXPECT_EQ(facts.usbDevices[1].product, 0x6001);
  EXPECT_TRUE(facts.udevRunning);
}

TEST_F(MadeUpMachine, ReadsTheRulesAsUdevOrdersThem) {
  const MachineFacts facts = ReadMachineFacts(kPackageRule, protocol::NearBoardIds, roots);
  ASSERT_EQ(facts.rules.size(), 2u) << "the copy in /etc replaces the package's file";
  EXPECT_EQ(facts.rules[0].path, roots.etc + "/udev/rules.d/60-tolva-duzere.rules");
  EXPECT_TRUE(facts.rules[0].overridesPackage);
  EXPECT_FALSE(facts.rules[0].sameAsPackage);
  EXPECT_TRUE(facts.rules[0].setsBoardAccess);
  EXPECT_EQ(facts.rules[1].path, roots.etc + "/udev/rules.d/80-old.rules");
  EXPECT_TRUE(facts.rules[1].setsBoardAccess);
}

TEST_F(MadeUpMachine, ReadsTheParallelPorts) {
  const MachineFacts facts = ReadMachineFacts(kPackageRule, protocol::NearBoardIds, roots);
  EXPECT_EQ(facts.parallelPorts.ports, 1);
  EXPECT_TRUE(facts.parallelPorts.ppdevLoaded);
  EXPECT_TRUE(facts.parallelPorts.lpLoaded);
  ASSERT_EQ(facts.parallelPorts.nodes.size(), 1u);
  EXPECT_EQ(facts.parallelPorts.nodes[0].path, roots.dev + "/parport0");
}

// Nothing there at all: no devices, no rules, udev not running, no ports.
TEST(EmptyMachine, ReadsNothingAndDoesNotFail) {
  const fs::path root = fs::path(::testing::TempDir()) / "nothing";
  fs::remove_all(root);
  const MachineRoots roots{(root / "sys").string(), (root / "dev").string(),
                           (root / "run").string(), (root / "etc").string(),
                           (root / "lib").string(), (root / "proc").string()};
  const MachineFacts facts = ReadMachineFacts(kPackageRule, protocol::NearBoardIds, roots);
  EXPECT_TRUE(facts.usbDevices.empty());
  EXPECT_TRUE(facts.rules.empty());
  EXPECT_FALSE(facts.udevRunning);
  EXPECT_EQ(facts.parallelPorts.ports, 0);
  // The library facts do not come from the roots, so a libusb version is reported even here.
  EXPECT_FALSE(facts.libraries.libusbVersion.empty());
}

}  // namespace
}  // namespace tolva::platform
