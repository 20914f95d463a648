// The parallel-port link through the system's own layer: inpout32.dll loaded
// from the program's folder with its two __stdcall entries of 16-bit
// arguments, and the port device opened by name with no sharing and held
// while the link is open. The library is a double that carries the virtual
// board on its port registers; LPT1 is the Wine prefix's port device, a file
// of the prefix's own that cmake/wine-run.sh provides.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/system_drivers.h"
#include "link/dev_interfaces.h"
#include "link/link_facade.h"
#include "link/lpt_link.h"
#include "link/port_discovery.h"
#include "link/programmer_link.h"
#include "link/usb_transports.h"
#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"
#include "platform/windows/file_handle.h"
#include "platform/windows/wide_text.h"
#include "protocol/identification.h"
#include "tests/support/manual_clock.h"
#include "tests/support/manual_timers.h"
#include "tests/support/recording_messages.h"
#include "tests/windows/driver_doubles.h"
#include "tests/windows/scratch_folder.h"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const wchar_t* kLibrary = L"inpout32.dll";

// The port device as another program opens it: read and write, by default
// with no sharing.
platform::FileHandle OpenDevice(const std::string& name, DWORD share = 0) {
  return platform::FileHandle(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, share,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
}

// The link of the program, over the system's parallel-port layer, with one
// port in the scan: LPT1 at `base`.
class LptLinkWindows : public ::testing::Test {
 protected:
  explicit LptLinkWindows(std::uint16_t base = 888) {
    AddPort(0, base);
    lpt.SetMessageSink(&messages);
  }

  void SetUp() override {
    ASSERT_TRUE(OpenDevice("LPT1").IsOpen())
        << "the Wine prefix has no port device LPT1: run the test through ctest, whose "
           "cmake/wine-run.sh provides it";
  }

  void AddPort(int number, std::uint16_t base) {
    platform::AddParallelPort(devices, {link::BoardClasses().parallelPort, number, base});
    discovery.GetPortList(true);
  }

  // Places the library double built as `variant`, and makes sure it is what
  // the program loads.
  void InstallLibrary(const std::wstring& variant) {
    doubles.Install(variant, kLibrary);
    ASSERT_TRUE(DriverDoubles::IsDoubleLoadedAs(kLibrary));
  }

  // The profile lines of the board that the next load of the library carries.
  void SetBoard(const std::string& lines) {
    auto& profile = Board().profile;
    ASSERT_LT(lines.size(), sizeof profile);
    std::memcpy(profile, lines.c_str(), lines.size() + 1);
  }

  InpOutRecord& Board() { return doubles.State().inpOut; }
  std::vector<std::uint8_t> Received() {
    return {Board().received, Board().received + Board().receivedSize};
  }
  static bool LibraryLoaded() { return DriverDoubles::IsLoaded(kLibrary); }

  // Declared first, so the copies are removed only after the link let go.
  DriverDoubles doubles;
  platform::MemoryDeviceEnumeration devices;
  link::PortDiscovery discovery{devices};
  platform::Win32DynamicLibraries libraries;
  host::SystemParallelPorts ports{libraries};
  ManualClock clock;
  RecordingMessages messages;
  link::LptLink lpt{discovery, ports, clock};
  link::UsbTransports usb{{}, clock};
  ManualTimers timers;
  link::ProgrammerLink link{discovery, usb, lpt, timers};
};

// A base whose registers lie above 0x7FFF reaches the library as negative
// 16-bit arguments; every access must still land on the port's registers.
class LptLinkWindowsAtBase : public LptLinkWindows,
                             public ::testing::WithParamInterface<std::uint16_t> {
 protected:
  LptLinkWindowsAtBase() : LptLinkWindows(GetParam()) {}
};

TEST_P(LptLinkWindowsAtBase, IdentifiesTheBoardWithTheDeviceHeldWhileTheLinkIsOpen) {
  // The board also raises a request in the middle of a reply byte, which the
  // link serves through the extended-control register.
  SetBoard("lpt_base = " + std::to_string(GetParam()) + "\nlpt_request_at = 5\n");
  InstallLibrary(L"complete");
  link::LinkFacade facade(link, discovery);
  protocol::Identification identification(facade, messages);

  ASSERT_EQ(identification.IdentifyProgrammer("LPT1"), 4);
  EXPECT_TRUE(link.IsLptLink());
  EXPECT_THAT(messages.shown, IsEmpty());
  EXPECT_EQ(identification.ProgrammerInfo.HardwareId, 1);
  EXPECT_EQ(identification.ProgrammerInfo.FirmwareVersion, 0x0102);
  EXPECT_EQ(identification.ProgrammerInfo.BootVersion, 0x21);
  EXPECT_EQ(identification.ProgrammerInfo.ChipSet, 10);
  EXPECT_EQ(identification.ProgrammerInfo.Frec, 48);
  // Identity, notice, Frec, then command 5 with its four reply bytes.
  EXPECT_THAT(Received(), ElementsAre(0x00, 0x01, 0x07, 0x05));
  EXPECT_FALSE(Board().profileRefused);
  EXPECT_EQ(Board().strayAccesses, 0u) << "first stray address " << Board().strayAddress;
  // The open's pauses went to the clock, not to the system.
  EXPECT_EQ(clock.Slept(), 5000u);

  EXPECT_TRUE(LibraryLoaded());
  // Held with no sharing: not even a program willing to share opens it.
  SetLastError(0);
  EXPECT_FALSE(OpenDevice("LPT1", FILE_SHARE_READ | FILE_SHARE_WRITE).IsOpen());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

  link.ClosePort();
  EXPECT_FALSE(LibraryLoaded());
  EXPECT_EQ(Board().control, 0x0C);
  EXPECT_EQ(Board().extendedControl, 0x0D);
  EXPECT_EQ(Board().strayAccesses, 0u);
  EXPECT_TRUE(OpenDevice("LPT1").IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Bases, LptLinkWindowsAtBase, ::testing::Values(888, 0xD000));

TEST_F(LptLinkWindows, ALibraryLackingAnEntryIsNamedAndNothingStaysLoadedOrOpen) {
  const struct {
    const wchar_t* variant;
    const char* message;
  } cases[] = {
      {L"lacking-out", "Can not link inpout32.dll [LptOut]"},
      {L"lacking-inp", "Can not link inpout32.dll [LptInp]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    doubles.Reset();
    messages.shown.clear();
    InstallLibrary(c.variant);
    EXPECT_FALSE(link.OpenPort("LPT1"));
    EXPECT_THAT(messages.shown, ElementsAre(c.message));
    EXPECT_FALSE(LibraryLoaded());
    EXPECT_EQ(Board().accesses, 0u);
    EXPECT_TRUE(OpenDevice("LPT1").IsOpen());
    EXPECT_FALSE(link.IsLptLink());
  }
}

TEST_F(LptLinkWindows, WithoutAUsableLibraryTheOpenFailsWithoutAMessage) {
  EXPECT_FALSE(link.OpenPort("LPT1")) << "no library at all";
  // A file of the library's name that is no library: the loader refuses it
  // without a system message box.
  doubles.InstallFile(kLibrary, "MZ but no program");
  EXPECT_FALSE(link.OpenPort("LPT1")) << "a file that is no library";

  EXPECT_THAT(messages.shown, IsEmpty());
  EXPECT_FALSE(LibraryLoaded());
  EXPECT_TRUE(OpenDevice("LPT1").IsOpen());
  EXPECT_EQ(clock.Slept(), 0u);
}

// Makes a folder the current one while it lives.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& path) {
    previous_.resize(GetCurrentDirectoryW(MAX_PATH, previous_.data()));
    EXPECT_TRUE(SetCurrentDirectoryW(platform::WideFromUtf8(path).value_or(L"").c_str()));
  }
  ~CurrentFolder() { SetCurrentDirectoryW(previous_.c_str()); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::wstring previous_ = std::wstring(MAX_PATH, L'\0');
};

TEST_F(LptLinkWindows, APortDeviceThatDoesNotOpenIsNamedAndNoRegisterIsTouched) {
  AddPort(8, 0x278);
  AddPort(11, 0x3BC);
  ASSERT_FALSE(OpenDevice("LPT9").IsOpen()) << "this Wine prefix has a port LPT9";
  InstallLibrary(L"complete");
  const auto heldByAnother = OpenDevice("LPT1");
  ASSERT_TRUE(heldByAnother.IsOpen());
  // From LPT10 on a bare name is no reserved device name: a file of that
  // name in the current folder is not the port.
  ScratchFolder folder;
  folder.AddFile("LPT12");
  const CurrentFolder current(folder.Path());

  for (const char* name : {"LPT1", "LPT9", "LPT12"}) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    EXPECT_FALSE(link.OpenPort(name));
    EXPECT_THAT(messages.shown,
                ElementsAre("NVIO.DLL - Port " + std::string(name) + " is not available."));
    EXPECT_FALSE(LibraryLoaded());
    EXPECT_EQ(Board().accesses, 0u);
    EXPECT_FALSE(link.IsLptLink());
  }
}

TEST_F(LptLinkWindows, ABoardThatNeverAnswersLeavesThePortAtRestAndReleased) {
  SetBoard("silent = yes\n");
  InstallLibrary(L"complete");

  EXPECT_FALSE(link.OpenPort("LPT1"));
  EXPECT_THAT(messages.shown, IsEmpty());
  EXPECT_FALSE(Board().profileRefused);
  EXPECT_GT(Board().accesses, 0u);
  EXPECT_EQ(Board().control, 0x0C);
  EXPECT_EQ(Board().extendedControl, 0x0D);
  EXPECT_FALSE(LibraryLoaded());
  EXPECT_TRUE(OpenDevice("LPT1").IsOpen());
  EXPECT_FALSE(link.IsLptLink());
}

}  // namespace
}  // namespace tolva::testing
