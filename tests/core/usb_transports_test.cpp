// Opening a USB transport for a device path, against the virtual board
// behind each driver stack, and the transfers' time-out rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>

#include "link/usb_transports.h"
#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

using link::DecodeProductString;

// Builds a USB string descriptor: bLength, then the type byte (3 unless given), then each char as
// a little-endian UTF-16 unit with a zero high byte. For "No" that is {6, 3, 'N', 0, 'o', 0}. The
// length byte is cast to 8 bits, so a text above 126 chars would wrap it; these tests use at most
// 41.
std::vector<std::uint8_t> Descriptor(const std::string& text, std::uint8_t type = 3) {
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(2 + 2 * text.size()), type};
  for (char c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

// The 41-char name gives bLength 84. Cut to 64 bytes, the descriptor holds (64 - 2) / 2 = 31 whole
// units, and that limits the decoded text.
TEST(ProductString, DecodesAtMost31CharactersOfAStringDescriptor) {
  EXPECT_EQ(DecodeProductString(Descriptor("Norvalis-Tolva")), "Norvalis-Tolva");
  const std::string longName = "Norvalis-Tolva with a name of forty chars";
  auto longAnswer = Descriptor(longName);
  longAnswer.resize(64);  // what a 64-byte answer buffer holds
  EXPECT_EQ(DecodeProductString(longAnswer), longName.substr(0, 31));
  // Type 4 is not the string descriptor type 3, so nothing is decoded even though the bytes are
  // well formed.
  EXPECT_EQ(DecodeProductString(Descriptor("Norvalis-Tolva", 4)), "") << "not a string";
  EXPECT_EQ(DecodeProductString({}), "");
  EXPECT_EQ(DecodeProductString(std::vector<std::uint8_t>{1, 3}), "") << "bLength below 2";
  auto truncated = Descriptor("Norvalis-Tolva");
  // Seven bytes are the 2 header bytes, two whole units and half of a third. The half unit is
  // dropped, which leaves "No".
  truncated.resize(7);  // bLength claims more than arrived
  EXPECT_EQ(DecodeProductString(truncated), "No");
}

// UTF-16 units as the descriptor carries them, little-endian.
std::vector<std::uint8_t> UnitsDescriptor(std::initializer_list<std::uint16_t> units) {
  // Each unit is written low byte first, so 0xD83D becomes 0x3D, 0xD8.
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(2 + 2 * units.size()), 3};
  for (std::uint16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

// A character beyond the first 65536 is a pair of units and one character in
// UTF-8; a unit of a pair alone is no character and shows as U+FFFD.
TEST(ProductString, SurrogatePairsAreOneCharacterAndLoneOnesAReplaced) {
  // The high unit 0xD83D and low unit 0xDD0C combine into one character above 0xFFFF, which UTF-8
  // writes as four bytes after the "T".
  EXPECT_EQ(DecodeProductString(UnitsDescriptor({'T', 0xD83D, 0xDD0C})), "T\xF0\x9F\x94\x8C");
  EXPECT_EQ(DecodeProductString(UnitsDescriptor({0xD83D, 'T'})), "\xEF\xBF\xBDT");
  EXPECT_EQ(DecodeProductString(UnitsDescriptor({'T', 0xDD0C})), "T\xEF\xBF\xBD");
  // A unit below 0x800 but above 0x7F takes two UTF-8 bytes.
  EXPECT_EQ(DecodeProductString(UnitsDescriptor({0x0422})), "\xD0\xA2");  // Cyrillic Te
}

// HasProductPrefix is case-sensitive and needs the hyphen. The prefix alone, with nothing after
// it, is accepted, and empty text is refused.
TEST(ProductString, PrefixIsExact) {
  struct Case {
    const char* product;
    bool accepted;
  };
  for (const Case& c :
       {Case{"Norvalis-", true}, Case{"Norvalis-Tolva", true}, Case{"NorvalisTolva", false},
        Case{"norvalis-tolva", false}, Case{"NORVALIS-TOLVA", false}, Case{"", false}}) {
    EXPECT_EQ(link::HasProductPrefix(c.product), c.accepted) << c.product;
  }
}

// All other profile fields keep their defaults, so only the driver stack and the product string
// vary between the cases below.
sim::BoardProfile Profile(sim::BoardTransport transport, std::string product = "Norvalis-Tolva") {
  sim::BoardProfile profile;
  profile.transport = transport;
  profile.product = std::move(product);
  return profile;
}

// The two D2XX cases carry product strings without the prefix: D2XX opens by either of two
// descriptions, not by the prefix rule. Each case writes the one byte 0x07 and expects the
// one-byte answer 48.
TEST(OpenUsbLink, EachDriverStackCarriesTheBoard) {
  struct Case {
    sim::BoardTransport transport;
    std::string product;
    link::TLinkKind kind;
  };
  for (const Case& c :
       {Case{sim::BoardTransport::kWinUsb, "Norvalis-Tolva", link::lkWinUsb},
        Case{sim::BoardTransport::kMchp, "Norvalis-Tolva", link::lkMchpFile},
        Case{sim::BoardTransport::kD2xx, "KordUSB for Norvalis", link::lkD2xx},
        Case{sim::BoardTransport::kD2xx, "USB Interface for Zelmo Programmer", link::lkD2xx}}) {
    VirtualLinkBench bench(Profile(c.transport, c.product));
    EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), c.kind) << c.product;
    std::uint8_t answer[64];
    const std::uint8_t frec = 0x07;
    EXPECT_EQ(bench.usb.UsbWriteBlock(c.kind, &frec, 1, 5000), 1u);
    std::uint32_t queued = 0;
    // D2XX asks for exactly the count D2xxQueueCount reports, while WinUSB and the endpoint files
    // ask for the full 64-byte buffer. Either way one byte comes back.
    if (c.kind == link::lkD2xx) bench.usb.D2xxQueueCount(queued);
    EXPECT_EQ(bench.usb.UsbReadBlock(c.kind, answer, c.kind == link::lkD2xx ? queued : 64, 10000),
              1u);
    EXPECT_EQ(answer[0], 48);
    bench.usb.CloseUsbLink(c.kind);
  }
}

// A product string without the prefix is refused before anything else is tried. No WinUSB binding
// or endpoint file is left open, and not one D2XX call is made.
TEST(OpenUsbLink, AForeignProductStringEndsTheAttempt) {
  for (auto transport : {sim::BoardTransport::kWinUsb, sim::BoardTransport::kMchp}) {
    VirtualLinkBench bench(Profile(transport, "NorvalisTolva"));
    EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkNone);
    const auto& state = bench.drivers.State();
    EXPECT_FALSE(state.winUsbBound || state.winUsbDeviceOpen || state.endpointReadOpen ||
                 state.endpointWriteOpen);
    EXPECT_TRUE(state.d2xxCalls.empty()) << "D2XX is not tried";
  }
}

// Case 0 returns a descriptor of type 4 and case 1 fails the descriptor read. Both refuse the
// device, and the WinUSB library must not be left bound.
TEST(OpenUsbLink, UnreadableProductStringsAreRefused) {
  for (int fault = 0; fault < 2; ++fault) {
    VirtualLinkBench bench;
    if (fault == 0) bench.drivers.Faults().descriptorType = 4;
    if (fault == 1) bench.drivers.Faults().descriptorFails = true;
    EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkNone) << fault;
    EXPECT_FALSE(bench.drivers.State().winUsbBound);
  }
}

// In the kMchp profile WinUSB cannot open the device, so the endpoint files are used and the
// WinUSB library is released first. Closing the link closes both the read and the write endpoint
// file.
TEST(OpenUsbLink, EndpointFilesWhenWinUsbCannotOpen) {
  VirtualLinkBench bench(Profile(sim::BoardTransport::kMchp));
  EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkMchpFile);
  EXPECT_FALSE(bench.drivers.State().winUsbBound) << "the WinUSB library is no longer loaded";
  bench.usb.CloseUsbLink(link::lkMchpFile);
  EXPECT_FALSE(bench.drivers.State().endpointReadOpen || bench.drivers.State().endpointWriteOpen);
}

// The read endpoint opens but the write endpoint fails. The read file must be closed again, and
// the D2XX attempt then follows and ends with its library unbound.
TEST(OpenUsbLink, HalfOpenEndpointFilesAreClosedAndD2xxIsTried) {
  VirtualLinkBench bench(Profile(sim::BoardTransport::kMchp));
  bench.drivers.Faults().endpointWriteFails = true;
  EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkNone);
  EXPECT_FALSE(bench.drivers.State().endpointReadOpen);
  EXPECT_FALSE(bench.drivers.State().d2xxCalls.empty());
  EXPECT_FALSE(bench.drivers.State().d2xxBound);
}

// Three stale bytes are queued before the open. The expected calls show the order: OpenEx tries
// the first description before the second, then latency and reset. Short time-outs of 1 let four
// reads drain the three bytes, and only then are the working time-outs of 10000 (read) and 5000
// (write) set. The clock must show a 1000 pause.
TEST(OpenUsbLink, D2xxOpensByDescriptionConfiguresDrainsAndPauses) {
  VirtualLinkBench bench(Profile(sim::BoardTransport::kD2xx, "USB Interface for Zelmo Programmer"));
  const std::uint8_t chatter[] = {0xAA, 0x55, 0x00};
  bench.board.QueueUnsolicited(chatter);
  EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkD2xx);
  EXPECT_EQ(bench.board.Waiting(), 0u) << "bytes waiting at open are drained";
  EXPECT_EQ(bench.clock.Slept(), 1000u);
  const std::vector<std::string> expected{"Bind",
                                          "OpenEx(KordUSB for Norvalis)",
                                          "OpenEx(USB Interface for Zelmo Programmer)",
                                          "SetLatencyTimer(1)",
                                          "ResetDevice",
                                          "SetTimeouts(1,1)",
                                          "Read",
                                          "Read",
                                          "Read",
                                          "Read",
                                          "SetTimeouts(10000,5000)",
                                          "UserAreaSize"};
  EXPECT_EQ(bench.drivers.State().d2xxCalls, expected);
  bench.usb.CloseUsbLink(link::lkD2xx);
  // Closing ends with Unbind and leaves the device closed.
  EXPECT_EQ(bench.drivers.State().d2xxCalls.back(), "Unbind");
  EXPECT_FALSE(bench.drivers.State().d2xxOpen);
}

// The drain is bounded (64 reads); a chip that keeps sending fails the
// open instead of hanging it.
TEST(OpenUsbLink, D2xxDrainIsBounded) {
  // With 63 stale bytes the drain empties the queue within its 64 reads and the open succeeds.
  // With 64 or more, 64 reads do not finish it, so the open fails with the device closed and the
  // library unbound, and the read count never passes 64.
  for (const auto& [stale, opens] :
       std::vector<std::pair<std::size_t, bool>>{{63, true}, {64, false}, {100000, false}}) {
    VirtualLinkBench bench(Profile(sim::BoardTransport::kD2xx, "KordUSB for Norvalis"));
    const std::vector<std::uint8_t> chatter(stale, 0x55);
    bench.board.QueueUnsolicited(chatter);
    EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), opens ? link::lkD2xx : link::lkNone) << stale;
    const auto& calls = bench.drivers.State().d2xxCalls;
    EXPECT_LE(std::count(calls.begin(), calls.end(), "Read"), 64) << stale;
    if (!opens) {
      EXPECT_FALSE(bench.drivers.State().d2xxOpen) << stale;
      EXPECT_EQ(calls.back(), "Unbind") << stale;
    }
  }
}

// Without the D2XX library the open fails and no binding is left behind.
TEST(OpenUsbLink, NoD2xxLibraryLeavesNothingLoaded) {
  VirtualLinkBench bench(Profile(sim::BoardTransport::kD2xx, "KordUSB for Norvalis"));
  bench.drivers.Faults().d2xxMissing = true;
  EXPECT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkNone);
  EXPECT_FALSE(bench.drivers.State().d2xxBound);
}

// The identity reply of 14 bytes is already queued, so one read takes all of it at once. ReadByte
// returns the first byte 'T' and 13 stay unread in the link's input, with less than 10 clock units
// spent.
TEST(D2xxReadBlock, TakesWhatTheQueueHoldsWithoutWaiting) {
  VirtualLinkBench bench(Profile(sim::BoardTransport::kD2xx, "KordUSB for Norvalis"));
  ASSERT_TRUE(bench.Open());
  bench.Write({0x00});
  const auto start = bench.clock.Now();
  EXPECT_EQ(bench.link.ReadByte(), 'T');
  EXPECT_LT(bench.clock.Now() - start, 10u);
  EXPECT_EQ(bench.link.InputUnread(), 13) << "the whole answer in one read";
}

// More queued than the caller's buffer holds: the read fills the buffer,
// touches nothing beyond it and leaves the rest queued.
TEST(D2xxReadBlock, TakesNoMoreThanTheBufferHolds) {
  // The read is asked for 1 byte but given a 4-byte span, and still returns 4: it takes what the
  // queue holds up to the span's size. Of the 14 identity bytes, 10 stay queued, and bytes 4 to 7
  // of the array keep their 0xEE fill.
  VirtualLinkBench bench(Profile(sim::BoardTransport::kD2xx, "KordUSB for Norvalis"));
  ASSERT_EQ(bench.usb.OpenUsbLink(bench.path), link::lkD2xx);
  const std::uint8_t identify = 0x00;
  ASSERT_EQ(bench.usb.UsbWriteBlock(link::lkD2xx, &identify, 1, 5000), 1u);
  std::array<std::uint8_t, 8> bytes;
  bytes.fill(0xEE);
  EXPECT_EQ(bench.usb.UsbReadBlock(link::lkD2xx, std::span(bytes).first(4), 1, 10000), 4u);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{'T', 'V', 'X', 1, 0xEE, 0xEE, 0xEE, 0xEE}));
  std::uint32_t queued = 0;
  EXPECT_TRUE(bench.usb.D2xxQueueCount(queued));
  EXPECT_EQ(queued, 10u);
  bench.usb.CloseUsbLink(link::lkD2xx);
}

// Command 0x04 has no reply, so the read waits out its time-out of more than 10000 clock units. It
// then returns 0 and sets LinkFault.
TEST(D2xxReadBlock, WaitsForAnAnswerThenGivesNothing) {
  VirtualLinkBench bench(Profile(sim::BoardTransport::kD2xx, "KordUSB for Norvalis"));
  ASSERT_TRUE(bench.Open());
  bench.Write({0x04});  // no answer comes
  const auto start = bench.clock.Now();
  EXPECT_EQ(bench.link.ReadByte(), 0);
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_GT(bench.clock.Now() - start, 10000u);
}

// Overlapped transfers: how each way a transfer can go ends.
class ScriptedTransfer final : public platform::PendingTransfer {
 public:
  // Wait ignores its time-out and returns the scripted outcome, and CompletedCount always reports
  // the scripted count. Abandon counts calls into the caller's int, held by reference, so that int
  // must outlive the transfer.
  ScriptedTransfer(bool completes, std::uint32_t count, int& abandoned)
      : completes_(completes), count_(count), abandoned_(abandoned) {}
  bool Wait(std::uint32_t) override { return completes_; }
  std::uint32_t CompletedCount() override { return count_; }
  void Abandon() override { ++abandoned_; }

 private:
  bool completes_;
  std::uint32_t count_;
  int& abandoned_;
};

// kDone returns the immediate count 14 without waiting. A pending transfer that completes returns
// its count 9. A pending one that times out returns 0 and is abandoned once. End of file returns 0
// without abandoning, and kFailed returns 0 and abandons.
TEST(CompleteTransfer, TimeOutsAndFailuresAbandonEndOfFileDoesNot) {
  using platform::TransferStatus;
  struct Case {
    const char* name;
    TransferStatus status;
    std::uint32_t immediate;
    bool completes;
    std::uint32_t expected;
    int abandoned;
  };
  for (const Case& c : {Case{"at once", TransferStatus::kDone, 14, false, 14, 0},
                        Case{"in time", TransferStatus::kPending, 0, true, 9, 0},
                        Case{"timed out", TransferStatus::kPending, 0, false, 0, 1},
                        Case{"end of file", TransferStatus::kEndOfFile, 0, true, 0, 0},
                        Case{"failed", TransferStatus::kFailed, 0, true, 0, 1}}) {
    int abandoned = 0;
    platform::TransferStart start{c.status, c.immediate,
                                  std::make_unique<ScriptedTransfer>(c.completes, 9, abandoned)};
    EXPECT_EQ(link::CompleteTransfer(std::move(start), 64, 10000), c.expected) << c.name;
    EXPECT_EQ(abandoned, c.abandoned) << c.name;
  }
  // The transfer reports 500 bytes for an ask of 64. The result is clipped to the 64 asked for.
  int abandoned = 0;
  platform::TransferStart tooMuch{TransferStatus::kPending, 0,
                                  std::make_unique<ScriptedTransfer>(true, 500, abandoned)};
  EXPECT_EQ(link::CompleteTransfer(std::move(tooMuch), 64, 10000), 64u) << "never above the ask";
}

// End of file on a real read gives ReadByte 0 and a link fault, yet abandons no transfer, as the
// scripted end-of-file case does.
TEST(UsbTransports, EndOfFileOnTheWireGivesZero) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  bench.drivers.Faults().readEndOfFile = true;
  bench.Write({0x07});
  EXPECT_EQ(bench.link.ReadByte(), 0);
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_EQ(bench.drivers.State().abandoned, 0u);
}

}  // namespace
}  // namespace tolva::testing
