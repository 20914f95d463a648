// The D2XX calls over libftdi, on a machine where no board answers.

#include "platform/posix/libftdi_d2xx_driver.h"

#include <gtest/gtest.h>

#include <array>

namespace tolva::platform {
namespace {

// No board carries this description, so the test never opens a real one.
constexpr const char* kAbsentDescription = "Tolva test: no such board";

// Every call that needs an open device refuses, and reports no bytes.
void ExpectEveryCallRefused(LibftdiD2xxDriver& driver) {
  std::array<std::uint8_t, 8> buffer{1, 2, 3};
  std::uint32_t count = 99;
  EXPECT_NE(driver.Read(std::span(buffer).first(1), count), D2xxDriver::kOk);
  EXPECT_EQ(count, 0u);
  count = 99;
  EXPECT_NE(driver.Write(buffer.data(), 3, count), D2xxDriver::kOk);
  EXPECT_EQ(count, 0u);
  count = 99;
  EXPECT_NE(driver.QueueStatus(count), D2xxDriver::kOk);
  EXPECT_EQ(count, 0u);
  count = 99;
  EXPECT_NE(driver.UserAreaSize(count), D2xxDriver::kOk);
  EXPECT_EQ(count, 0u);
  EXPECT_NE(driver.SetLatencyTimer(1), D2xxDriver::kOk);
  EXPECT_NE(driver.SetTimeouts(1, 1), D2xxDriver::kOk);
  EXPECT_NE(driver.ResetDevice(), D2xxDriver::kOk);
  EXPECT_NE(driver.Close(), D2xxDriver::kOk);
}

TEST(LibftdiD2xxDriver, NothingOpensBeforeBinding) {
  LibftdiD2xxDriver driver;
  EXPECT_EQ(driver.OpenByDescription(kAbsentDescription), LibftdiD2xxDriver::kInvalidHandle);
  ExpectEveryCallRefused(driver);
}

TEST(LibftdiD2xxDriver, AnAbsentBoardIsNotFound) {
  LibftdiD2xxDriver driver;
  ASSERT_TRUE(driver.Bind());
  EXPECT_EQ(driver.OpenByDescription(kAbsentDescription), LibftdiD2xxDriver::kDeviceNotFound);
  ExpectEveryCallRefused(driver);
  // The context stays usable for the next description.
  EXPECT_EQ(driver.OpenByDescription(kAbsentDescription), LibftdiD2xxDriver::kDeviceNotFound);
  driver.Unbind();
  driver.Unbind();
  EXPECT_EQ(driver.OpenByDescription(kAbsentDescription), LibftdiD2xxDriver::kInvalidHandle);
}

}  // namespace
}  // namespace tolva::platform
