// The WinUSB driver over a winusb.dll double, through the transports:
// binding, the device path, the product string, and the pipe transfers.

#include "platform/windows/winusb_dll_driver.h"

#include <algorithm>
#include <array>

#include "tests/windows/pipe_device.h"
#include "tests/windows/usb_drivers_fixture.h"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Use = PipeDevice::Use;

// The fixture installs a WinUSB double that reports the product string "Norvalis-Tolva" and a D2XX
// double. The recorded calls then show which transports OpenUsbLink tried, and in what order.
class WinUsbDllDriverTest : public UsbDriversTest {
 protected:
  void SetUp() override {
    InstallWinUsb(L"complete");
    // The D2XX library is present, so a D2XX attempt shows among the calls.
    doubles.Install(L"complete", L"nvusb2.dll");
    // This string counts as a board of the family. The foreign-product test drops its dash, or
    // lowercases its first letter, and is refused.
    SetProduct("Norvalis-Tolva");
  }

  platform::WinUsbDriver& Driver() { return *system.Drivers().winUsb; }
};

TEST_F(WinUsbDllDriverTest, ABoardOfTheFamilyOpensAndClosesCompletely) {
  PipeDevice device;
  ASSERT_EQ(usb.OpenUsbLink(device.Path()), link::lkWinUsb);
  // The descriptor request as the double records it: type 3, index 2, language 0409, 64-byte
  // buffer. The same values are passed to GetDescriptor in the tests below.
  EXPECT_THAT(Calls(), ElementsAre("WinUsb_Initialize", "WinUsb_GetDescriptor(3,2,0409,64)"));
  EXPECT_EQ(device.DeviceUse(0), Use::kOpen);
  EXPECT_TRUE(DriverDoubles::IsLoaded(L"winusb.dll"));

  usb.CloseUsbLink(link::lkWinUsb);
  usb.CloseUsbLink(link::lkWinUsb);  // every handle is empty by now: nothing happens
  // WinUsb_Free appears once, although CloseUsbLink ran twice.
  EXPECT_THAT(Calls(),
              ElementsAre("WinUsb_Initialize", "WinUsb_GetDescriptor(3,2,0409,64)", "WinUsb_Free"));
  EXPECT_EQ(device.DeviceUse(0), Use::kClosed);
  // Closing the link also unloads winusb.dll.
  EXPECT_FALSE(DriverDoubles::IsLoaded(L"winusb.dll"));
}

TEST_F(WinUsbDllDriverTest, AForeignProductStringEndsTheAttempt) {
  for (const char* product : {"NorvalisTolva", "norvalis-Tolva"}) {
    // Each product is tried from fresh doubles, so the call list holds only this attempt's calls.
    doubles.Reset();
    SetProduct(product);
    PipeDevice device;
    EXPECT_EQ(usb.OpenUsbLink(device.Path()), link::lkNone) << product;
    EXPECT_THAT(Calls(), ElementsAre("WinUsb_Initialize", "WinUsb_GetDescriptor(3,2,0409,64)",
                                     "WinUsb_Free"))
        << "neither the endpoint files nor D2XX are tried";
    EXPECT_EQ(device.DeviceUse(0), Use::kClosed);
    // The endpoint is never opened, so a wrong product string ends the attempt at WinUSB.
    EXPECT_EQ(device.EndpointUse(0), Use::kNeverOpened);
    EXPECT_FALSE(DriverDoubles::IsLoaded(L"winusb.dll"));
  }
}

// A WinUSB that cannot open releases what it took, and the next transport
// is tried: here, with no endpoint files, the D2XX device answers.
TEST_F(WinUsbDllDriverTest, WhatCannotOpenFallsThroughToTheNextTransport) {
  // Each case makes WinUSB fail one way. The lacking library fails to bind before any call, with a
  // report naming the missing entry. In the second case Initialize fails. In the third the device
  // path does not exist, so no WinUSB call is made.
  struct Case {
    const wchar_t* library;
    bool initializeFails;
    bool pathExists;
    std::vector<std::string> reports;
    std::vector<std::string> calls;  // up to the first D2XX call
  };
  const Case cases[] = {
      {L"lacking",
       false,
       true,
       {"Can not link winusb.dll [WinUsb_GetPipePolicy]"},
       {"FT_OpenEx(KordUSB for Norvalis,2)"}},
      {L"complete", true, true, {}, {"WinUsb_Initialize", "FT_OpenEx(KordUSB for Norvalis,2)"}},
      {L"complete", false, false, {}, {"FT_OpenEx(KordUSB for Norvalis,2)"}},
  };
  for (const Case& c : cases) {
    // This goes before Reset because the library variant differs from case to case. InstallWinUsb
    // also asserts that the double is what gets loaded.
    InstallWinUsb(c.library);
    doubles.Reset();
    State().winUsb.initializeFails = c.initializeFails;
    reports.clear();
    PipeDevice device(0);  // no endpoint files: D2XX comes next
    // The suffix names a path that does not exist, so opening the device fails.
    const std::string path = c.pathExists ? device.Path() : device.Path() + "-absent";

    EXPECT_EQ(usb.OpenUsbLink(path), link::lkD2xx);
    EXPECT_EQ(reports, c.reports);
    auto calls = Calls();
    // The call list is cut to the expected length, so only the WinUSB calls and the first D2XX
    // call are compared; later D2XX calls are left out.
    calls.resize(std::min(calls.size(), c.calls.size()));
    EXPECT_EQ(calls, c.calls);
    // Whatever WinUSB opened has been closed again, or was never opened when the path is absent.
    EXPECT_NE(device.DeviceUse(0), Use::kOpen);
    EXPECT_FALSE(DriverDoubles::IsLoaded(L"winusb.dll"));
    // The D2XX link is closed so the next case starts with no transport open.
    usb.CloseUsbLink(link::lkD2xx);
  }
}

// The board is opened over WinUSB before each test and closed after it, so every transfer test
// starts with an interface open.
class WinUsbTransferTest : public WinUsbDllDriverTest {
 protected:
  void SetUp() override {
    WinUsbDllDriverTest::SetUp();
    // This stops the test if InstallWinUsb's assertion failed, because opening would then go
    // through the wrong winusb.dll.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(usb.OpenUsbLink(device_.Path()), link::lkWinUsb);
  }
  void TearDown() override { usb.CloseUsbLink(link::lkWinUsb); }

  PipeDevice device_;
};

// Every way a transfer can go, as the driver reports it; a request left
// running is aborted on its own pipe before the call returns.
TEST_F(WinUsbTransferTest, EachOutcomeOfATransfer) {
  using A = PipeAnswer;
  struct Case {
    const char* name;
    bool reading;
    PipeAnswer answer;
    std::uint32_t count;
    std::vector<std::string> calls;
  };
  // Pipe 81 is the input pipe and 01 the output pipe. A failed read, like a request still running
  // at the time-out, is followed by an abort. Requests that end at once, end while starting or
  // reach end-of-file need none.
  const Case cases[] = {
      {"read at once", true, A::kAtOnce, 3, {"WinUsb_ReadPipe(81,64)"}},
      {"read ended while starting", true, A::kPendingDone, 3, {"WinUsb_ReadPipe(81,64)"}},
      {"read never ends",
       true,
       A::kNeverEnds,
       0,
       {"WinUsb_ReadPipe(81,64)", "WinUsb_AbortPipe(81)"}},
      {"read at end-of-file", true, A::kEndOfFile, 0, {"WinUsb_ReadPipe(81,64)"}},
      {"read fails", true, A::kFails, 0, {"WinUsb_ReadPipe(81,64)", "WinUsb_AbortPipe(81)"}},
      {"write at once", false, A::kAtOnce, 3, {"WinUsb_WritePipe(01,3)"}},
      {"write ended while starting", false, A::kPendingDone, 3, {"WinUsb_WritePipe(01,3)"}},
      {"write never ends",
       false,
       A::kNeverEnds,
       0,
       {"WinUsb_WritePipe(01,3)", "WinUsb_AbortPipe(01)"}},
  };
  const std::array<std::uint8_t, 3> sent{0x07, 0x01, 0x55};
  for (const Case& c : cases) {
    doubles.Reset();
    auto& answers = State().winUsb;
    (c.reading ? answers.read : answers.write) = c.answer;
    // The double answers reads with the bytes "012". Only reads that return bytes check the third
    // one.
    answers.readData[0] = 0x30;
    answers.readData[1] = 0x31;
    answers.readData[2] = 0x32;
    answers.readSize = 3;
    std::array<std::uint8_t, 64> received{};
    // A short time-out: a request that never ends is abandoned after it.
    const std::uint32_t count = c.reading ? usb.UsbReadBlock(link::lkWinUsb, received, 64, 50)
                                          : usb.UsbWriteBlock(link::lkWinUsb, sent.data(), 3, 50);
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(Calls(), c.calls) << c.name;
    if (c.reading && c.count > 0) {
      EXPECT_EQ(received[2], 0x32) << c.name;
    }
    if (!c.reading) {
      // written holds what the double received; its third byte should be the last command byte,
      // 0x55.
      EXPECT_EQ(State().written[2], 0x55) << c.name;
    }
    // Slot 0 belongs to reads and slot 1 to writes. An empty slot means no request outlived the
    // call.
    EXPECT_EQ(State().running[c.reading ? 0 : 1], nullptr) << c.name << ": nothing left running";
  }
}

TEST_F(WinUsbTransferTest, ATransferDroppedWhileRunningIsAbortedFirst) {
  State().winUsb.read = PipeAnswer::kNeverEnds;
  std::array<std::uint8_t, 64> buffer{};
  // This reads through the driver directly, without the transports' time-out, to see what dropping
  // a pending request does.
  auto start = Driver().ReadPipe(link::kInputPipe, buffer.data(), 64);
  ASSERT_EQ(start.status, platform::TransferStatus::kPending);
  // Destroying the pending request aborts pipe 81 before the call list is checked.
  start.pending.reset();
  EXPECT_THAT(Calls(), ::testing::Contains("WinUsb_AbortPipe(81)"));
  EXPECT_EQ(State().running[0], nullptr);
}

TEST_F(WinUsbTransferTest, ADescriptorLengthBeyondTheBufferIsCutToIt) {
  // The double claims a 500-byte descriptor, but the buffer holds 64, so the length reported is
  // capped at 64.
  State().winUsb.claimedLength = 500;
  std::array<std::uint8_t, 64> answer{};
  std::uint32_t length = 0;
  ASSERT_TRUE(Driver().GetDescriptor(3, 2, 0x0409, answer, length));
  EXPECT_EQ(length, 64u);
}

// No link is opened in this test, so the driver has no bound library and no open interface.
TEST_F(WinUsbDllDriverTest, NothingIsCalledWithoutAnOpenInterface) {
  std::array<std::uint8_t, 64> buffer{};
  // The length starts at 7 to show that a failing GetDescriptor sets it to 0.
  std::uint32_t length = 7;
  EXPECT_FALSE(Driver().GetDescriptor(3, 2, 0x0409, buffer, length));
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(Driver().ReadPipe(link::kInputPipe, buffer.data(), 64).status,
            platform::TransferStatus::kFailed);
  EXPECT_FALSE(Driver().Initialize()) << "no library, no device";
  // Free, CloseDevice and Unbind on nothing open must not reach the library, as the empty call
  // list confirms.
  Driver().Free();
  Driver().CloseDevice();
  Driver().Unbind();
  EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace
}  // namespace tolva::testing
