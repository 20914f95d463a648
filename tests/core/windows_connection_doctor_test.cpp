// The connection doctor's judgement on Windows: machine states as the
// Windows layer reads them (devices and their driver services, the libraries
// the program loads, the parallel ports), and the finding each must give.
// Every finding the Windows doctor can give is a row.

#include "protocol/windows_connection_doctor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/doctor_cases.h"

namespace tolva::protocol {
namespace {

using platform::PortDeviceState;
using platform::WindowsMachineFacts;

// A computer where everything is in order: the board on WinUSB, the three
// libraries of the program's width beside it, one parallel port that opens.
WindowsMachineFacts Healthy() {
  WindowsMachineFacts m;
  // The program's width, 32 here, is what each library's bits are checked against, so the 64-bit
  // row only has to change the library side.
  m.programBits = 32;
  m.programFolder = "C:\\Tolva";
  // Entry 0 carries another vendor's id and stays as a device the doctor must pass over. Entry 1
  // is the board: SetBoard and several rows edit it by position, and pop_back removes exactly it.
  m.usbDevices = {{"USB\\VID_046D&PID_C52B\\5&1", "HidUsb", "Receiver"},
                  {"USB\\VID_04D8&PID_FE6B\\A001", "WinUSB", "Norvalis-Tolva"}};
  // One interface path per possible board instance, the 04D8 one and the 0403 one with instance
  // A9. After SetBoard moves the board to 0403, it still has an interface, so only the driver
  // decides the finding.
  m.boardInterfacePaths = {
      "\\\\?\\usb#vid_04d8&pid_fe6b#a001#{58d07210-27c1-11dd-bd0b-0800200c9a66}",
      "\\\\?\\usb#vid_0403&pid_fe6b#a9#{219d0508-57a8-4ff5-97a1-bd86587c6c7e}"};
  // The library order is relied on: inpout32.dll at 0, ftd2xx.dll at 1, nvusb2.dll at 2. An empty
  // path with 0 bits, as nvusb2.dll has here, is how a library that is not there is written, and
  // rows clear a path to make one absent.
  m.libraries = {{"inpout32.dll", "C:\\Tolva\\inpout32.dll", 32, "1.5.0.1"},
                 {"ftd2xx.dll", "C:\\Windows\\system32\\ftd2xx.dll", 32, "3.2.16"},
                 {"nvusb2.dll", "", 0, ""}};
  // Base 888 is 0x378, which is why the passing row expects "base 0x378 (888)". State kOpens with
  // error 0 is the healthy port.
  m.parallelPorts = {{"LPT1", "888", PortDeviceState::kOpens, 0}};
  return m;
}

void SetBoard(WindowsMachineFacts& m, const char* instance, const char* service) {
  // Writes entry 1 of usbDevices, so it assumes the healthy layout with the board second.
  m.usbDevices[1].instanceId = instance;
  m.usbDevices[1].service = service;
}

using WindowsConnectionDoctor = DoctorInEnglish;
using Case = DoctorCase<WindowsMachineFacts>;

// Each row gives a name, the change applied to the healthy machine, and the finding it must
// produce, checked through ExpectFinding. Rows with no change check the healthy findings
// themselves.
TEST_F(WindowsConnectionDoctor, EachStateGivesItsFinding) {
  const Case cases[] = {
      {"the board on WinUSB", [](WindowsMachineFacts&) {}, "board on USB", FindingVerdict::kOk,
       "found 04D8:FE6B \"Norvalis-Tolva\" at USB\\VID_04D8&PID_FE6B\\A001", ""},
      {"WinUSB bound", [](WindowsMachineFacts&) {}, "driver of USB\\VID_04D8", FindingVerdict::kOk,
       "winusb.dll", ""},
      {"the endpoint driver bound",
       [](WindowsMachineFacts& m) { SetBoard(m, "USB\\VID_04D8&PID_FE6B\\A001", "mchpusb"); },
       "driver", FindingVerdict::kOk, "MCHP_EP1", ""},
      {"an FTDI board on FTDI's driver",
       [](WindowsMachineFacts& m) { SetBoard(m, "USB\\VID_0403&PID_FE6B\\A9", "FTDIBUS"); },
       "driver of USB\\VID_0403", FindingVerdict::kOk, "FTDIBUS", ""},
      {"no driver bound", [](WindowsMachineFacts& m) { m.usbDevices[1].service.clear(); }, "driver",
       FindingVerdict::kProblem, "no driver", "INF"},
      {"WinUSB bound by a general tool",
       [](WindowsMachineFacts& m) { m.boardInterfacePaths.clear(); }, "driver",
       FindingVerdict::kProblem, "finds no interface", "INF"},
      {"an FTDI board without a driver",
       [](WindowsMachineFacts& m) { SetBoard(m, "USB\\VID_0403&PID_FE6B\\A9", ""); }, "driver",
       FindingVerdict::kProblem, "no driver", "ftdichip.com"},
      {"a driver the program cannot use",
       [](WindowsMachineFacts& m) { m.usbDevices[1].service = "usbser"; }, "driver",
       FindingVerdict::kProblem, "usbser", "INF"},
      {"WinUSB on the FTDI board",
       [](WindowsMachineFacts& m) { SetBoard(m, "USB\\VID_0403&PID_FE6B\\A9", "WinUSB"); },
       "driver", FindingVerdict::kProblem, "WinUSB", "D2XX"},
      {"no board", [](WindowsMachineFacts& m) { m.usbDevices.pop_back(); }, "board on USB",
       FindingVerdict::kProblem, "no USB device", "cable that carries data"},
      {"a chip with the board's vendor only",
       [](WindowsMachineFacts& m) {
         // Added as a third device, so the board at entry 1 stays found. The warning is about the
         // extra 0403:6001 device, which shares the vendor but not the product.
         m.usbDevices.push_back({"USB\\VID_0403&PID_6001\\A9", "FTDIBUS", ""});
       },
       "device near", FindingVerdict::kWarning, "0403:6001", "FE6B"},
      {"a library of the program's width", [](WindowsMachineFacts&) {}, "inpout32.dll",
       FindingVerdict::kOk, "C:\\Tolva\\inpout32.dll: 32-bit, version 1.5.0.1", ""},
      {"a 64-bit inpout32.dll beside the program",
       [](WindowsMachineFacts& m) { m.libraries[0].bits = 64; }, "inpout32.dll",
       FindingVerdict::kProblem, "64-bit library", "32-bit inpout32.dll"},
      {"a file that is no library", [](WindowsMachineFacts& m) { m.libraries[0].bits = 0; },
       "inpout32.dll", FindingVerdict::kProblem, "not a Windows library", "32-bit inpout32.dll"},
      {"no inpout32.dll, a parallel port",
       [](WindowsMachineFacts& m) { m.libraries[0].path.clear(); }, "inpout32.dll",
       FindingVerdict::kProblem, "parallel ports will not open", "C:\\Tolva"},
      {"no inpout32.dll, no parallel port",
       [](WindowsMachineFacts& m) {
         // With the library gone and no parallel port left, nothing needs inpout32.dll. The
         // verdict drops from a problem to not applicable.
         m.libraries[0].path.clear();
         m.parallelPorts.clear();
       },
       "inpout32.dll", FindingVerdict::kNotApplicable, "not needed", ""},
      {"no ftd2xx.dll, nvusb2.dll there",
       [](WindowsMachineFacts& m) {
         // ftd2xx.dll is absent but nvusb2.dll is present beside the program, and the ftd2xx.dll
         // finding is kOk, naming nvusb2.dll.
         m.libraries[1].path.clear();
         m.libraries[2] = {"nvusb2.dll", "C:\\Tolva\\nvusb2.dll", 32, ""};
       },
       "ftd2xx.dll", FindingVerdict::kOk, "nvusb2.dll", ""},
      {"no nvusb2.dll either: the finding is ftd2xx.dll's",
       [](WindowsMachineFacts& m) { m.libraries[1].path.clear(); }, "nvusb2.dll",
       FindingVerdict::kNotApplicable, "one of the two", ""},
      {"no D2XX library, no FTDI board",
       [](WindowsMachineFacts& m) { m.libraries[1].path.clear(); }, "ftd2xx.dll",
       FindingVerdict::kWarning, "FTDI chip will not open", "D2XX driver"},
      {"no D2XX library, an FTDI board",
       [](WindowsMachineFacts& m) {
         // The same missing library as the warning row above. With an FTDI board bound to FTDIBUS
         // the verdict rises to a problem.
         m.libraries[1].path.clear();
         SetBoard(m, "USB\\VID_0403&PID_FE6B\\A9", "FTDIBUS");
       },
       "ftd2xx.dll", FindingVerdict::kProblem, "FTDI chip will not open", "D2XX driver"},
      {"the port opens", [](WindowsMachineFacts&) {}, "LPT1", FindingVerdict::kOk,
       "base 0x378 (888)", ""},
      {"the port this program holds",
       [](WindowsMachineFacts& m) { m.parallelPorts[0].state = PortDeviceState::kInUse; }, "LPT1",
       FindingVerdict::kOk, "open by this program", ""},
      {"the port held",
       [](WindowsMachineFacts& m) { m.parallelPorts[0].state = PortDeviceState::kHeld; }, "LPT1",
       FindingVerdict::kProblem, "another program", "close the program"},
      {"the port's device missing",
       [](WindowsMachineFacts& m) { m.parallelPorts[0].state = PortDeviceState::kMissing; }, "LPT1",
       FindingVerdict::kProblem, "no device LPT1", "Device Manager"},
      {"the port refused",
       [](WindowsMachineFacts& m) {
         // The error number is set along with the state because the finding must quote it as
         // "error 31".
         m.parallelPorts[0].state = PortDeviceState::kRefused;
         m.parallelPorts[0].error = 31;
       },
       "LPT1", FindingVerdict::kProblem, "error 31", "Device Manager"},
      {"no parallel port", [](WindowsMachineFacts& m) { m.parallelPorts.clear(); },
       "parallel ports", FindingVerdict::kNotApplicable, "0x200", ""},
  };
  // Every row starts from a fresh Healthy() so that no change carries into the next row.
  for (const Case& c : cases) {
    WindowsMachineFacts facts = Healthy();
    c.change(facts);
    ExpectFinding(DiagnoseWindows(facts), c);
  }
}

// The set-up services write instance ids in any letter case and with any
// tail; only a whole four-digit pair names a device.
TEST(UsbIdsOfInstance, ReadsTheFourDigitPairs) {
  using Ids = std::optional<std::pair<std::uint16_t, std::uint16_t>>;
  // Each instance id paired with the vendor and product it must give, or nullopt when no whole
  // four-digit hex pair can be read.
  const struct {
    const char* instance;
    Ids ids;
  } cases[] = {
      {"USB\\VID_04D8&PID_FE6B\\A001", Ids{{0x04D8, 0xFE6B}}},
      {"usb\\vid_0403&pid_fe6b&mi_00\\7&2", Ids{{0x0403, 0xFE6B}}},
      {"USB\\ROOT_HUB30\\4&1", std::nullopt},
      {"USB\\VID_04D8&PID_FE6", std::nullopt},
      {"USB\\VID_04G8&PID_FE6B\\1", std::nullopt},
      {"", std::nullopt},
  };
  // The lowercase row with an &mi_00 tail reads the same ids as an uppercase one. A three-digit
  // product or a non-hex G gives nothing.
  for (const auto& c : cases) EXPECT_EQ(UsbIdsOfInstance(c.instance), c.ids) << c.instance;
}

TEST(IsInterfaceOfInstance, MatchesTheInstanceBetweenPrefixAndClass) {
  const std::string instance = "USB\\VID_04D8&PID_FE6B\\A001";
  EXPECT_TRUE(IsInterfaceOfInstance("\\\\?\\usb#vid_04d8&pid_fe6b#a001#{c}", instance));
  // A different serial after the ids is a different instance.
  EXPECT_FALSE(IsInterfaceOfInstance("\\\\?\\usb#vid_04d8&pid_fe6b#a002#{c}", instance));
  // Without the trailing '#' and class, the path is refused even though the instance part matches.
  EXPECT_FALSE(IsInterfaceOfInstance("\\\\?\\usb#vid_04d8&pid_fe6b#a001", instance));
  EXPECT_FALSE(IsInterfaceOfInstance("usb#vid_04d8&pid_fe6b#a001#{c}", instance));
  // An empty instance never matches, even against a path that has the prefix and a '#'.
  EXPECT_FALSE(IsInterfaceOfInstance("\\\\?\\#", ""));
}

}  // namespace
}  // namespace tolva::protocol
