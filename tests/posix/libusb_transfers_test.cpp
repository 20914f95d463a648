// Pipe transfers over libusb in the overlapped shape, against a libusb
// whose transfers end when the test says so.

#include "platform/posix/libusb_transfers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fake_libusb.h"
#include "support/manual_clock.h"

namespace tolva::platform {
namespace {

using tolva::testing::Fake;

// Each test starts with a fresh fake and ends by checking that no transfer was freed while the
// fake still had it in flight.
class LibusbTransfersTest : public ::testing::Test {
 protected:
  // Assigning a new FakeLibusb clears the counters, lists and queued steps left by the previous
  // test.
  void SetUp() override { Fake() = tolva::testing::FakeLibusb{}; }
  void TearDown() override { EXPECT_EQ(Fake().freedInFlight, 0); }

  // A bulk read on endpoint 0x81 into received_; the null is the write source, which a read does
  // not use.
  TransferStart StartRead(std::uint32_t count = 64) {
    return transfers_.Start(context_, handle_, 0x81, PipeKind::kBulk, received_.data(), nullptr,
                            count);
  }
  // Submission appends to inFlight, so the transfer Start just submitted is the last entry.
  libusb_transfer* Submitted() { return Fake().inFlight.back(); }
  std::string Received(std::size_t count) const {
    return std::string(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // received_ starts zeroed, so all zeros means no byte was copied into it.
  bool NothingReceived() const { return received_ == std::array<std::uint8_t, 64>{}; }

  int contextDummy_ = 0, handleDummy_ = 0;
  // The context and handle point at dummy ints that the fake never reads, yet they must not be
  // null: Start refuses a null context, as ATransferThatCannotStartLeavesNothing shows.
  libusb_context* context_ = reinterpret_cast<libusb_context*>(&contextDummy_);
  libusb_device_handle* handle_ = reinterpret_cast<libusb_device_handle*>(&handleDummy_);
  tolva::testing::ManualClock clock_;  // every reading moves it on by 1 ms
  std::array<std::uint8_t, 64> received_{};
  LibusbTransfers transfers_{clock_};
};

TEST_F(LibusbTransfersTest, AReadDeliversTheBytesOfItsCompletion) {
  auto start = StartRead(64);
  ASSERT_EQ(start.status, TransferStatus::kPending);
  ASSERT_NE(start.pending, nullptr);
  libusb_transfer* transfer = Submitted();
  EXPECT_EQ(transfer->endpoint, 0x81);
  EXPECT_EQ(transfer->type, LIBUSB_TRANSFER_TYPE_BULK);
  EXPECT_EQ(transfer->length, 64);
  EXPECT_EQ(transfer->timeout, 0u);  // the wait decides, not libusb

  // Queued, not ended: the bytes arrive only when an event pass runs, which Wait has to bring
  // about for it to return true.
  Fake().EndOnNextPass(transfer, LIBUSB_TRANSFER_COMPLETED, "HELLO");
  EXPECT_TRUE(start.pending->Wait(10000));
  EXPECT_EQ(start.pending->CompletedCount(), 5u);
  EXPECT_EQ(Received(5), "HELLO");
  // Dropping the ended pending transfer frees the libusb transfer, bringing allocated back to 0.
  start.pending.reset();
  EXPECT_EQ(Fake().allocated, 0);
}

TEST_F(LibusbTransfersTest, AWriteSendsTheBytesItWasGiven) {
  const std::array<std::uint8_t, 4> bytes{0x07, 0x00, 0x43, 0xFF};
  auto start =
      transfers_.Start(context_, handle_, 0x01, PipeKind::kInterrupt, nullptr, bytes.data(), 4);
  ASSERT_EQ(start.status, TransferStatus::kPending);
  libusb_transfer* transfer = Submitted();
  EXPECT_EQ(transfer->endpoint, 0x01);
  EXPECT_EQ(transfer->type, LIBUSB_TRANSFER_TYPE_INTERRUPT);
  ASSERT_EQ(transfer->length, 4);
  // The bytes to send are already in the transfer's own buffer when it is submitted.
  EXPECT_EQ(std::string(transfer->buffer, transfer->buffer + 4),
            std::string(bytes.begin(), bytes.end()));

  // EndWritten copies nothing, as for an output pipe; only the count 4 is reported.
  Fake().EndWritten(transfer, LIBUSB_TRANSFER_COMPLETED, 4);
  EXPECT_TRUE(start.pending->Wait(5000));
  EXPECT_EQ(start.pending->CompletedCount(), 4u);
}

TEST_F(LibusbTransfersTest, TheCountOfAnEndedTransferIsTheBytesItMovedIntact) {
  struct Case {
    libusb_transfer_status status;
    std::string bytes;
    std::uint32_t count;
  };
  // For ERROR and OVERFLOW the fake copies bytes into the transfer's buffer, yet the count is 0
  // and received_ stays zeroed, so the read lands in a separate buffer and reaches the caller only
  // when the count allows.
  const Case cases[] = {
      {LIBUSB_TRANSFER_COMPLETED, "ABC", 3}, {LIBUSB_TRANSFER_STALL, "AB", 2},
      {LIBUSB_TRANSFER_NO_DEVICE, "", 0},    {LIBUSB_TRANSFER_ERROR, "ABC", 0},
      {LIBUSB_TRANSFER_OVERFLOW, "ABCD", 0},
  };
  for (const Case& c : cases) {
    // Reset each round, because NothingReceived checks the whole array.
    received_ = {};
    auto start = StartRead();
    Fake().End(Submitted(), c.status, c.bytes);
    EXPECT_TRUE(start.pending->Wait(0)) << c.status;  // ended already: no wait needed
    EXPECT_EQ(start.pending->CompletedCount(), c.count) << c.status;
    EXPECT_EQ(Received(c.count), c.bytes.substr(0, c.count)) << c.status;
    if (c.count == 0) {
      EXPECT_TRUE(NothingReceived()) << c.status;
    }
  }
}

TEST_F(LibusbTransfersTest, AnAbandonedReadHasEndedWhenAbandonReturns) {
  auto start = StartRead();
  libusb_transfer* transfer = Submitted();
  // 50 clock readings pass with no pass ending anything, so the transfer stays submitted.
  EXPECT_FALSE(start.pending->Wait(50));
  EXPECT_GE(clock_.Now(), 50u);
  ASSERT_EQ(Fake().inFlight.size(), 1u);  // still in flight after the time-out

  // The answer arrives just as the transfer is cancelled.
  Fake().EndOnNextPass(transfer, LIBUSB_TRANSFER_COMPLETED, "LATE");
  // In the pass that Abandon drives, the queued LATE completion runs before the cancellations; the
  // transfer ends as completed, and its bytes are still dropped.
  start.pending->Abandon();
  EXPECT_TRUE(Fake().inFlight.empty());
  EXPECT_TRUE(NothingReceived());  // an abandoned read writes nothing into the caller's buffer
  start.pending.reset();
  EXPECT_EQ(Fake().allocated, 0);
}

TEST_F(LibusbTransfersTest, ATransferDroppedInFlightIsCancelledBeforeItIsFreed) {
  auto start = StartRead();
  ASSERT_EQ(Fake().inFlight.size(), 1u);
  // Dropping a pending transfer cancels it and sees the cancellation end before freeing, so
  // allocated reaches 0 and TearDown finds nothing freed in flight.
  start.pending.reset();
  EXPECT_EQ(Fake().cancels, 1);
  EXPECT_TRUE(Fake().inFlight.empty());
  EXPECT_EQ(Fake().allocated, 0);
}

TEST_F(LibusbTransfersTest, ATransferThatWillNotEndIsLeftToItsCallback) {
  // Cancel requests are kept but never end the transfer, so Abandon cannot see it finish.
  Fake().cancelEnds = false;
  auto start = StartRead();
  libusb_transfer* transfer = Submitted();
  EXPECT_FALSE(start.pending->Wait(10));
  start.pending->Abandon();  // gives up after its bound instead of hanging
  start.pending.reset();
  // Freeing it here would be counted by freedInFlight and fail TearDown.
  EXPECT_EQ(Fake().allocated, 1);  // still in flight: not freed

  Fake().End(transfer, LIBUSB_TRANSFER_COMPLETED, "LATE");
  EXPECT_EQ(Fake().allocated, 0);  // its callback freed it
  EXPECT_TRUE(NothingReceived());
}

TEST_F(LibusbTransfersTest, ATransferThatCannotStartLeavesNothing) {
  // Each refused submission must leave no pending object and must free its transfer.
  for (const int error : {LIBUSB_ERROR_NO_DEVICE, LIBUSB_ERROR_PIPE, LIBUSB_ERROR_BUSY}) {
    Fake().submitResult = error;
    const auto start = StartRead();
    EXPECT_EQ(start.status, TransferStatus::kFailed) << error;
    EXPECT_EQ(start.pending, nullptr) << error;
    EXPECT_EQ(Fake().allocated, 0) << error;
  }
  Fake().submitResult = 0;
  // A null context is refused as well, even with submission allowed again.
  EXPECT_EQ(transfers_.Start(nullptr, handle_, 0x81, PipeKind::kBulk, received_.data(), nullptr, 64)
                .status,
            TransferStatus::kFailed);
}

TEST_F(LibusbTransfersTest, EndingAllLetsGoOfTransfersStillAlive) {
  auto done = StartRead();
  Fake().End(Submitted(), LIBUSB_TRANSFER_COMPLETED, "OK");
  ASSERT_TRUE(done.pending->Wait(0));
  auto open = StartRead();

  transfers_.EndAll();  // the interface is about to be released
  EXPECT_TRUE(Fake().inFlight.empty());
  EXPECT_EQ(Fake().allocated, 0);
  // The 2 bytes of "OK" stay readable after EndAll.
  EXPECT_EQ(done.pending->CompletedCount(), 2u);  // what was delivered stays
  // EndAll ended the open read without delivering anything, so it reports nothing within its wait.
  EXPECT_FALSE(open.pending->Wait(10));
  open.pending->Abandon();
  open.pending.reset();
  done.pending.reset();
  EXPECT_EQ(Fake().allocated, 0);
}

}  // namespace
}  // namespace tolva::platform
