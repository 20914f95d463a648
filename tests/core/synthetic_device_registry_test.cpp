#include "platform/synthetic_device_registry.h"

#include <gtest/gtest.h>

#include "link/dev_interfaces.h"
#include "link/port_discovery.h"

namespace tolva::platform {
namespace {

// Devices that a system found by other means are named by the same rules
// as on a machine with a device registry.
TEST(SyntheticDeviceRegistry, DevicesAreDiscoveredByTheCommonRules) {
  const auto classes = link::BoardClasses();
  MemoryDeviceEnumeration machine;
  const std::string board =
      AddUsbDevice(machine, {classes.usb[0].interfaceClass, 0x04D8, 0xFE6B, "3-1.2"});
  AddUsbDevice(machine, {classes.usb[1].interfaceClass, 0x0403, 0xFE6B, "FT&8#X\\1"});
  AddUsbDevice(machine, {classes.usb[0].interfaceClass, 0x04D8, 0x000A, "other"});
  AddParallelPort(machine, {classes.parallelPort, 0, 0x378});
  AddParallelPort(machine, {classes.parallelPort, 1, 0x1F0});  // below 512: not a port for a board

  link::PortDiscovery discovery(machine);
  auto list = discovery.GetPortList(true);
  ASSERT_EQ(list->Count(), 3u);
  EXPECT_EQ(list->Text(0), "USB#3-1.2=" + board);
  EXPECT_EQ(board, "\\\\?\\usb#vid_04d8&pid_fe6b#3-1.2#{58d07210-27c1-11dd-bd0b-0800200c9a66}");
  EXPECT_EQ(list->Name(1), "USB#FT_8_X_1");
  EXPECT_EQ(list->Text(2), "LPT1=888");
}

}  // namespace
}  // namespace tolva::platform
