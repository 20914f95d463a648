// The endpoint driver's files over named pipes that stand in for the
// endpoint, through the transports: opening both halves, the byte stream,
// cancelled reads, end-of-file, and the control request.

#include "platform/windows/win32_endpoint_files.h"

#include <array>
#include <cstring>

#include "platform/windows/wide_text.h"
#include "tests/windows/pipe_device.h"
#include "tests/windows/scratch_folder.h"
#include "tests/windows/usb_drivers_fixture.h"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using Use = PipeDevice::Use;

class EndpointFilesTest : public UsbDriversTest {
 protected:
  void SetUp() override {
    // WinUSB is there, but the device is not one of its own.
    InstallWinUsb(L"complete");
    doubles.Install(L"complete", L"nvusb2.dll");
    State().winUsb.initializeFails = true;
  }

  platform::EndpointFiles& Files() { return *system.Drivers().endpointFiles; }

  std::string Read(std::uint32_t timeoutMs) {
    std::array<std::uint8_t, 64> buffer{};
    const std::uint32_t count =
        usb.UsbReadBlock(link::lkMchpFile, buffer, buffer.size(), timeoutMs);
    return {buffer.begin(), buffer.begin() + count};
  }
};

// The halves open, but a pipe does not answer the descriptor request: the
// product string is empty, so the files are closed and D2XX is not tried.
TEST_F(EndpointFilesTest, BothHalvesOpenButADeviceWithoutProductStringIsRefused) {
  PipeDevice device;
  EXPECT_EQ(usb.OpenUsbLink(device.Path()), link::lkNone);
  EXPECT_THAT(Calls(), ElementsAre("WinUsb_Initialize"));
  EXPECT_EQ(device.EndpointUse(0), Use::kClosed);
  EXPECT_EQ(device.EndpointUse(1), Use::kClosed);
  EXPECT_EQ(device.DeviceUse(1), Use::kClosed) << "the request went to the device path";
  EXPECT_FALSE(DriverDoubles::IsLoaded(L"winusb.dll"));
}

TEST_F(EndpointFilesTest, OneHalfAloneIsClosedAgainAndD2xxIsTried) {
  PipeDevice device(1);
  EXPECT_EQ(usb.OpenUsbLink(device.Path()), link::lkD2xx);
  EXPECT_EQ(device.EndpointUse(0), Use::kClosed);
  EXPECT_EQ(device.DeviceUse(1), Use::kNeverOpened) << "no product string was asked for";
  usb.CloseUsbLink(link::lkD2xx);
}

class EndpointStreamTest : public EndpointFilesTest {
 protected:
  void SetUp() override {
    EndpointFilesTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Files().OpenReadFile(device_.EndpointName()));
    ASSERT_TRUE(Files().OpenWriteFile(device_.EndpointName()));
  }
  void TearDown() override { usb.CloseUsbLink(link::lkMchpFile); }

  PipeDevice device_;
};

TEST_F(EndpointStreamTest, TheHalvesCarryTheByteStream) {
  const std::array<std::uint8_t, 3> command{0x07, 0x01, 0x55};
  EXPECT_EQ(usb.UsbWriteBlock(link::lkMchpFile, command.data(), 3, 5000), 3u);
  EXPECT_EQ(device_.Received(), "\x07\x01\x55");
  device_.Answer("0123");
  EXPECT_EQ(Read(10000), "0123");
}

TEST_F(EndpointStreamTest, AReadWithoutAnswerIsCancelledAndTakesNothing) {
  EXPECT_EQ(Read(50), "");
  // The cancelled read has ended: the next answer goes to the next read.
  device_.Answer("ok");
  EXPECT_EQ(Read(10000), "ok");
}

TEST_F(EndpointStreamTest, ClosingTwiceIsHarmless) {
  usb.CloseUsbLink(link::lkMchpFile);
  usb.CloseUsbLink(link::lkMchpFile);
  EXPECT_EQ(device_.EndpointUse(0), Use::kClosed);
  EXPECT_EQ(device_.EndpointUse(1), Use::kClosed);
  std::uint8_t byte = 0;
  EXPECT_EQ(Files().Read(&byte, 1).status, platform::TransferStatus::kFailed);
  EXPECT_EQ(Files().Write(&byte, 1).status, platform::TransferStatus::kFailed);
}

// A file at its end reports end-of-file, at once or as a request that has
// already ended; either way there is nothing left to cancel.
TEST_F(EndpointFilesTest, AReadAtTheEndOfAFileGivesNoBytes) {
  ScratchFolder folder;
  ASSERT_TRUE(Files().OpenReadFile(folder.AddFile("MCHP_EP1")));
  std::array<std::uint8_t, 64> buffer{};
  auto start = Files().Read(buffer.data(), 64);
  if (start.status == platform::TransferStatus::kPending) {
    EXPECT_TRUE(start.pending->Wait(0)) << "the request has ended on its own";
    EXPECT_EQ(start.pending->CompletedCount(), 0u);
  } else {
    EXPECT_EQ(start.status, platform::TransferStatus::kEndOfFile);
  }
  Files().CloseReadFile();
}

// A named pipe's own control request stands in for one the device answers.
constexpr std::uint32_t kPipePeek = 0x0011400C;
constexpr std::uint32_t kPipeWait = 0x00110018;
constexpr std::uint32_t kPeekHeaderSize = 16;

// The input of a wait for a pipe: a relative time-out in units of 100 ns,
// the name's length, whether the time-out counts, and the name in UTF-16.
std::vector<std::uint8_t> PipeWaitRequest(const std::wstring& name, std::int64_t timeoutMs) {
  std::vector<std::uint8_t> request(14 + 2 * name.size());
  const std::int64_t relative = -timeoutMs * 10'000;
  const auto nameBytes = static_cast<std::uint32_t>(2 * name.size());
  std::memcpy(request.data(), &relative, 8);
  std::memcpy(request.data() + 8, &nameBytes, 4);
  request[12] = 1;
  std::memcpy(request.data() + 14, name.data(), nameBytes);
  return request;
}

TEST(EndpointDeviceControl, OnlyAnAnsweredRequestGivesBytes) {
  ScratchFolder folder;
  const std::string file = folder.AddFile("device");
  PipeDevice device;
  // A pipe whose only instance is taken: a wait for it runs until its own
  // time-out, well past the control time-out.
  PipeDevice busy(1);
  HANDLE holder = CreateFileW(platform::WideFromUtf8(busy.EndpointName())->c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::wstring busyName = platform::WideFromUtf8(busy.EndpointName())->substr(9);
  const std::vector<std::uint8_t> descriptorRequest{3, 2, 0x09, 0x04};

  struct Case {
    std::string path;
    std::uint32_t code;
    std::vector<std::uint8_t> input;
    std::uint32_t count;
  };
  const Case cases[] = {
      {file, link::kEndpointDescriptorControlCode, descriptorRequest, 0},
      {folder.Path() + "\\absent", link::kEndpointDescriptorControlCode, descriptorRequest, 0},
      {device.Path(), link::kEndpointDescriptorControlCode, descriptorRequest, 0},
      {device.Path(), kPipePeek, {}, kPeekHeaderSize},
      // Still waiting when the control time-out passes: cancelled, and ended
      // before the call returns.
      {"\\\\.\\pipe\\", kPipeWait, PipeWaitRequest(busyName, 200), 0},
  };
  platform::Win32EndpointFiles files(20);
  for (const Case& c : cases) {
    std::array<std::uint8_t, 64> output{};
    EXPECT_EQ(files.DeviceControl(c.path, c.code, c.input, output), c.count) << c.path;
  }
  CloseHandle(holder);
}

}  // namespace
}  // namespace tolva::testing
