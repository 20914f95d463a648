// The WinUSB driver over libusb, on a machine where the board is absent.

#include "platform/posix/libusb_win_usb_driver.h"

#include <gtest/gtest.h>
#include <libusb.h>

#include <array>
#include <vector>

namespace tolva::platform {
namespace {

// Paths that no attached device answers to: two full paths, a shortened one, text that is no path,
// and the empty string.
const std::vector<std::string> kPathsOfNoAttachedDevice = {
    "\\\\?\\usb#vid_04d8&pid_fe6b#tolva-test-absent-board#{58d07210-27c1-11dd-bd0b-0800200c9a66}",
    "\\\\?\\usb#vid_04d8&pid_fe6b#250-9.9.9#{58d07210-27c1-11dd-bd0b-0800200c9a66}",
    "\\\\?\\usb#vid_04d8&pid_fe6b",
    "not a path",
    "",
};

// Whatever the driver was asked, nothing it holds can be used.
void ExpectNothingOpen(LibusbWinUsbDriver& driver, const std::string& path) {
  // With nothing open, Initialize fails and GetDescriptor turns the 99 in length into 0.
  EXPECT_FALSE(driver.Initialize()) << path;
  std::array<std::uint8_t, 64> buffer{};
  std::uint32_t length = 99;
  EXPECT_FALSE(driver.GetDescriptor(3, 2, 0x0409, buffer, length)) << path;
  EXPECT_EQ(length, 0u) << path;
  // Pipe transfers fail at once and give no pending object to wait on.
  const auto read = driver.ReadPipe(0x81, buffer.data(), 64);
  EXPECT_EQ(read.status, TransferStatus::kFailed) << path;
  EXPECT_EQ(read.pending, nullptr) << path;
  const auto write = driver.WritePipe(0x01, buffer.data(), 4);
  EXPECT_EQ(write.status, TransferStatus::kFailed) << path;
  EXPECT_EQ(write.pending, nullptr) << path;
}

TEST(LibusbWinUsbDriver, TellsTheCausesOfARefusedOpenApart) {
  // Only access, busy and the two not-found errors name a cause; I/O and memory errors map to
  // kNone.
  EXPECT_EQ(RefusalOfLibusbError(LIBUSB_ERROR_ACCESS), OpenRefusal::kNoPermission);
  EXPECT_EQ(RefusalOfLibusbError(LIBUSB_ERROR_BUSY), OpenRefusal::kBusy);
  EXPECT_EQ(RefusalOfLibusbError(LIBUSB_ERROR_NO_DEVICE), OpenRefusal::kNotFound);
  EXPECT_EQ(RefusalOfLibusbError(LIBUSB_ERROR_NOT_FOUND), OpenRefusal::kNotFound);
  EXPECT_EQ(RefusalOfLibusbError(LIBUSB_ERROR_IO), OpenRefusal::kNone);
  EXPECT_EQ(RefusalOfLibusbError(LIBUSB_ERROR_NO_MEM), OpenRefusal::kNone);
}

TEST(LibusbWinUsbDriver, AnAbsentDeviceIsNotFound) {
  LibusbWinUsbDriver driver;
  // Skipped rather than failed where libusb cannot start a context.
  if (!driver.Bind()) GTEST_SKIP() << "libusb does not start here";
  EXPECT_FALSE(driver.OpenDevice(kPathsOfNoAttachedDevice[0]));
  EXPECT_EQ(driver.LastRefusal(), OpenRefusal::kNotFound);
}

TEST(LibusbWinUsbDriver, NothingOpensBeforeBinding) {
  LibusbWinUsbDriver driver;
  EXPECT_FALSE(driver.OpenDevice(kPathsOfNoAttachedDevice[0]));
  ExpectNothingOpen(driver, kPathsOfNoAttachedDevice[0]);
}

TEST(LibusbWinUsbDriver, APathWhoseDeviceIsAbsentOpensNothing) {
  LibusbWinUsbDriver driver;
  ASSERT_TRUE(driver.Bind());
  for (const std::string& path : kPathsOfNoAttachedDevice) {
    EXPECT_FALSE(driver.OpenDevice(path)) << path;
    ExpectNothingOpen(driver, path);
    // Closing after a failed open must leave the driver ready for the next path.
    driver.CloseDevice();
  }
  driver.Unbind();
  driver.Unbind();  // a second release finds nothing to release
  EXPECT_FALSE(driver.OpenDevice(kPathsOfNoAttachedDevice[0]));
}

TEST(LibusbWinUsbDriver, BindingAgainStartsAFreshContext) {
  LibusbWinUsbDriver driver;
  ASSERT_TRUE(driver.Bind());
  // A second Bind in a row must still leave a context that can look for devices.
  ASSERT_TRUE(driver.Bind());
  EXPECT_FALSE(driver.OpenDevice(kPathsOfNoAttachedDevice[0]));
}

}  // namespace
}  // namespace tolva::platform
