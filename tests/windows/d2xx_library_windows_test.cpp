// The D2XX library bound through the Win32 loader, over doubles of
// ftd2xx.dll and nvusb2.dll, through the transports: which library serves,
// the open by description, the drain, and the byte stream.

#include <array>
#include <cstring>

#include "tests/windows/usb_drivers_fixture.h"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// No WinUSB library and no such device path: the D2XX step is reached.
constexpr const char* kNoDevicePath = "\\\\.\\pipe\\tolva-no-device";

using D2xxWindowsTest = UsbDriversTest;

TEST_F(D2xxWindowsTest, TheMakersLibraryOpensTheDeviceByItsSecondDescription) {
  doubles.Install(L"complete", L"nvusb2.dll");
  auto& device = State().d2xx;
  std::strcpy(device.description, "USB Interface for Zelmo Programmer");
  device.queued = 5;  // left over from before the open

  ASSERT_EQ(usb.OpenUsbLink(kNoDevicePath), link::lkD2xx);
  EXPECT_EQ(d2xx.BoundFile(), "nvusb2.dll");
  EXPECT_THAT(Calls(),
              ElementsAre("FT_OpenEx(KordUSB for Norvalis,2)",
                          "FT_OpenEx(USB Interface for Zelmo Programmer,2)",
                          "FT_SetLatencyTimer(1)", "FT_ResetDevice", "FT_SetTimeouts(1,1)",
                          "FT_Read(1)", "FT_Read(1)", "FT_Read(1)", "FT_Read(1)", "FT_Read(1)",
                          "FT_Read(1)", "FT_SetTimeouts(10000,5000)", "FT_EE_UASize"));
  std::uint32_t queued = 99;
  EXPECT_TRUE(usb.D2xxQueueCount(queued));
  EXPECT_EQ(queued, 0u) << "the bytes waiting at open were drained";
  EXPECT_EQ(clock.Slept(), link::kD2xxOpenPauseMs);
  usb.CloseUsbLink(link::lkD2xx);
}

TEST_F(D2xxWindowsTest, CarriesTheByteStreamAndClosesCompletely) {
  doubles.Install(L"complete", L"nvusb2.dll");
  ASSERT_EQ(usb.OpenUsbLink(kNoDevicePath), link::lkD2xx);
  doubles.Reset();

  const std::array<std::uint8_t, 3> command{0x07, 0x01, 0x55};
  EXPECT_EQ(usb.UsbWriteBlock(link::lkD2xx, command.data(), 3, 5000), 3u);
  std::uint32_t queued = 0;
  ASSERT_TRUE(usb.D2xxQueueCount(queued));
  ASSERT_EQ(queued, 3u);  // the double gives written bytes back
  std::array<std::uint8_t, 64> answer{};
  EXPECT_EQ(usb.UsbReadBlock(link::lkD2xx, answer, queued, 10000), 3u);
  EXPECT_EQ(answer[2], 0x55);

  usb.CloseUsbLink(link::lkD2xx);
  EXPECT_THAT(Calls(), ElementsAre("FT_Write(3)", "FT_Read(3)", "FT_ResetDevice", "FT_Close"));
  EXPECT_FALSE(DriverDoubles::IsLoaded(L"nvusb2.dll"));
}

// A library that loads decides: one that lacks an entry is unloaded, and the
// next file is not tried.
TEST_F(D2xxWindowsTest, NoUsableLibraryLeavesNothingLoaded) {
  struct Case {
    bool lackingFtd2xx;
    std::vector<std::string> reports;
  };
  for (const Case& c : {Case{false, {}}, Case{true, {"Can not link ftd2xx.dll [UserEpromSize]"}}}) {
    if (c.lackingFtd2xx) {
      doubles.Install(L"lacking", L"ftd2xx.dll");
      doubles.Install(L"complete", L"nvusb2.dll");
    }
    reports.clear();
    EXPECT_EQ(usb.OpenUsbLink(kNoDevicePath), link::lkNone);
    EXPECT_EQ(reports, c.reports);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(d2xx.BoundFile(), "");
    EXPECT_FALSE(DriverDoubles::IsLoaded(L"ftd2xx.dll"));
    EXPECT_FALSE(DriverDoubles::IsLoaded(L"nvusb2.dll"));
  }
}

}  // namespace
}  // namespace tolva::testing
