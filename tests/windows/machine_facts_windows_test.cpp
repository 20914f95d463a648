// The connection doctor's Windows facts read from the real set-up API, file
// system and port devices, and judged: a board without a driver, a library of
// the wrong width beside the program, a library that is missing, a port that
// another program holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/program_folder.h"
#include "platform/registry_path.h"
#include "platform/windows/win32_machine_facts.h"
#include "platform/windows/win32_port_device.h"
#include "protocol/windows_connection_doctor.h"
#include "tests/core/pe_fixture.h"
#include "tests/windows/scratch_devices.h"

namespace tolva::testing {
namespace {

using platform::PortDeviceState;
using protocol::FindingVerdict;

// Compares both instance ids after platform::UpperAscii, so the lookup ignores letter case. It
// returns null when nothing matches, and the test's ASSERT_NE stops before any dereference. The
// pointer points into `devices` and is good only while that vector is left unchanged.
const platform::PresentUsbDevice* Device(const std::vector<platform::PresentUsbDevice>& devices,
                                         const std::string& instanceId) {
  const auto found = std::find_if(devices.begin(), devices.end(), [&](const auto& d) {
    return platform::UpperAscii(d.instanceId) == platform::UpperAscii(instanceId);
  });
  return found == devices.end() ? nullptr : &*found;
}

// The check name must match exactly, and the first matching finding wins. A missing check gives
// null, which each caller asserts against before reading the verdict.
const protocol::Finding* FindingOf(const std::vector<protocol::Finding>& findings,
                                   const std::string& check) {
  const auto found = std::find_if(findings.begin(), findings.end(),
                                  [&](const auto& f) { return f.check == check; });
  return found == findings.end() ? nullptr : &*found;
}

TEST(WindowsMachineFacts, ABoardWithoutADriverIsSeenAndJudged) {
  // Both scratch devices carry the same vendor and product ids. Only the second gets a service and
  // a description, so the two differ only in whether a driver is bound.
  ScratchDevice bare(L"USB\\VID_04D8&PID_FE6B\\DOCTOR1", kUsbSetupClass);
  ScratchDevice bound(L"USB\\VID_04D8&PID_FE6B\\DOCTOR2", kUsbSetupClass);
  bound.SetTextProperty(SPDRP_SERVICE, L"WinUSB");
  bound.SetTextProperty(SPDRP_DEVICEDESC, L"Norvalis-Tolva");

  platform::WindowsMachineFacts facts;
  facts.usbDevices = platform::ReadPresentUsbDevices();
  const auto* bareDevice = Device(facts.usbDevices, "USB\\VID_04D8&PID_FE6B\\DOCTOR1");
  const auto* boundDevice = Device(facts.usbDevices, "USB\\VID_04D8&PID_FE6B\\DOCTOR2");
  ASSERT_NE(bareDevice, nullptr);
  ASSERT_NE(boundDevice, nullptr);
  // A device with no driver bound is read back with an empty service string. The doctor then
  // judges this device as having no driver.
  EXPECT_EQ(bareDevice->service, "");
  EXPECT_EQ(boundDevice->service, "WinUSB");
  EXPECT_EQ(boundDevice->description, "Norvalis-Tolva");

  // The single board interface path names the bound device, in lower case. The bare device gets no
  // interface, matching what the set-up API shows for a board without a driver.
  facts.boardInterfacePaths = {"\\\\?\\usb#vid_04d8&pid_fe6b#doctor2#{c}"};
  const auto findings = protocol::DiagnoseWindows(facts);
  // The check name is the doctor's driver word followed by the instance id as the set-up API
  // spells it. A driver-less board is a problem whose suggested fix mentions an INF.
  const auto* unbound = FindingOf(findings, "драйвер USB\\VID_04D8&PID_FE6B\\DOCTOR1");
  ASSERT_NE(unbound, nullptr);
  EXPECT_EQ(unbound->verdict, FindingVerdict::kProblem);
  EXPECT_NE(unbound->fix.find("INF"), std::string::npos) << unbound->fix;
  const auto* winusb = FindingOf(findings, "драйвер USB\\VID_04D8&PID_FE6B\\DOCTOR2");
  ASSERT_NE(winusb, nullptr);
  EXPECT_EQ(winusb->verdict, FindingVerdict::kOk);
}

// A file written beside the test program for the test's time.
class FileBesideProgram {
 public:
  FileBesideProgram(const std::string& name, const std::vector<std::uint8_t>& bytes)
      : path_(platform::ProgramFolder() + "\\" + name) {
    // The stream is a temporary, so the file is written and closed before the constructor returns
    // and the code under test can read it. The destructor removes the file, and copying is deleted
    // so it is removed only once.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  ~FileBesideProgram() { std::remove(path_.c_str()); }
  FileBesideProgram(const FileBesideProgram&) = delete;
  FileBesideProgram& operator=(const FileBesideProgram&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(WindowsMachineFacts, LibrariesAreFoundWhereTheLoaderLooksWithTheirWidth) {
  PeShape x64;
  // The machine value is the AMD64 machine type and the magic is the PE32+ optional-header magic,
  // so MakePe builds a 64-bit library image as a file on disk.
  x64.machine = 0x8664;
  x64.magic = 0x20B;
  x64.layout = support::PeLayout::File;
  const FileBesideProgram wide("inpout32.dll", MakePe(x64));

  // The program's folder is where the loader looks first, so the copy beside the test is the one
  // found, and its width is read as 64 bits.
  const auto inpout = platform::ReadLibraryFile("inpout32.dll");
  EXPECT_EQ(inpout.path, wide.Path());
  EXPECT_EQ(inpout.bits, 64u);
  // A library of the system's folder, where the loader looks second.
  const auto system = platform::ReadLibraryFile("version.dll");
  // The test expects the system folder's copy to be 32 bits wide.
  EXPECT_NE(system.path.find("version.dll"), std::string::npos);
  EXPECT_EQ(system.bits, 32u);
  // A library found nowhere comes back with an empty path.
  const auto missing = platform::ReadLibraryFile("ftd2xx.dll");
  EXPECT_EQ(missing.path, "");

  platform::WindowsMachineFacts facts;
  // The program is 32 bits wide while the inpout32.dll beside it is 64 bits, so the width mismatch
  // is a problem, and the found text names 64.
  facts.programBits = 32;
  facts.libraries = {inpout, missing, platform::ReadLibraryFile("nvusb2.dll")};
  const auto findings = protocol::DiagnoseWindows(facts);
  const auto* inpoutFinding = FindingOf(findings, "inpout32.dll");
  ASSERT_NE(inpoutFinding, nullptr);
  EXPECT_EQ(inpoutFinding->verdict, FindingVerdict::kProblem);
  EXPECT_NE(inpoutFinding->found.find("64"), std::string::npos) << inpoutFinding->found;
  const auto* d2xx = FindingOf(findings, "ftd2xx.dll");
  ASSERT_NE(d2xx, nullptr);
  // A missing ftd2xx.dll is judged only a warning, not a problem.
  EXPECT_EQ(d2xx->verdict, FindingVerdict::kWarning);
}

// LPT1 is the Wine prefix's port device, which ctest's runner provides.
TEST(WindowsMachineFacts, PortDevicesOpenOrAreHeldOrMissing) {
  // The port's base is given as decimal text: 888 is 0x378.
  platform::WindowsParallelPort lpt1{"LPT1", "888"};
  platform::ProbePortDevice(lpt1);
  ASSERT_EQ(lpt1.state, PortDeviceState::kOpens)
      << "the Wine prefix has no port device LPT1 (error " << lpt1.error << ")";

  platform::Win32PortDevice holder;
  // While `holder` keeps LPT1 open, a second probe sees the device as held rather than opening.
  // Closing it afterwards leaves LPT1 free for later tests.
  ASSERT_TRUE(holder.OpenPortDevice("LPT1", 0x378));
  platform::ProbePortDevice(lpt1);
  EXPECT_EQ(lpt1.state, PortDeviceState::kHeld) << lpt1.error;
  holder.ClosePortDevice();

  platform::WindowsParallelPort absent{"LPT7", "888"};
  platform::ProbePortDevice(absent);
  EXPECT_EQ(absent.state, PortDeviceState::kMissing) << absent.error;
  // A name that is a relative file path rather than a port device is reported missing.
  platform::WindowsParallelPort path{"..\\x", "888"};
  platform::ProbePortDevice(path);
  EXPECT_EQ(path.state, PortDeviceState::kMissing);
}

}  // namespace
}  // namespace tolva::testing
