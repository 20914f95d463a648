// The identification handshake against the virtual board, through the real
// link: results, messages, the bytes consumed and the exact transfers.

#include "protocol/identification.h"

#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "support/recording_messages.h"
#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Enumerates the ports at construction, before any identification runs.
struct IdentifyBench : VirtualLinkBench {
  explicit IdentifyBench(sim::BoardProfile profile = {}) : VirtualLinkBench(std::move(profile)) {
    discovery.GetPortList(true);
  }
  int Identify(const std::string& port = "USB") { return identification.IdentifyProgrammer(port); }

  // Declaration order matters: facade and messages are built before identification, which takes
  // references to both.
  link::LinkFacade facade{link, discovery};
  RecordingMessages messages;
  protocol::Identification identification{facade, messages};
};

// The board's standard notice with extra text appended, for notices that carry more than the
// expected reply.
Bytes NoticeWith(const std::string& tail) {
  Bytes notice = sim::TolvaNotice();
  notice.insert(notice.end(), tail.begin(), tail.end());
  return notice;
}

const std::string kTvyMessage =
    "Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVY.";
const std::string kTvxMessage =
    "Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVX.";

// shape edits a default board profile, result is the expected return of IdentifyProgrammer, and
// messages is the exact list shown.
struct Case {
  const char* name;
  void (*shape)(sim::BoardProfile&);
  int result;
  std::vector<std::string> messages;
};

class Handshake : public ::testing::TestWithParam<Case> {};

TEST_P(Handshake, GivesItsResultAndMessageOnce) {
  sim::BoardProfile profile;
  GetParam().shape(profile);
  IdentifyBench bench(profile);
  EXPECT_EQ(bench.Identify(), GetParam().result);
  EXPECT_EQ(bench.messages.shown, GetParam().messages);
  EXPECT_EQ(bench.link.Kind(), link::lkWinUsb) << "the link is never closed here";
  EXPECT_EQ(bench.link.OutputCount(), 0) << "flushed before returning";
}

// As the table shows, 4 is a recognised board, 1 a foreign or missing signature, 2 a nonzero
// status and 3 a notice that does not match. The signature check is case-sensitive, and text after
// a newline in the notice is accepted while a carriage return is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Handshake,
    ::testing::Values(
        Case{"Healthy", [](sim::BoardProfile&) {}, 4, {}},
        Case{"ForeignSignature",
             [](sim::BoardProfile& p) { p.signature = "TVY"; },
             1,
             {kTvyMessage}},
        Case{"LowerCaseSignature",
             [](sim::BoardProfile& p) { p.signature = "tvx"; },
             1,
             {"Ожидается программатор Norvalis-Tolva, а сигнатура этой модели tvx."}},
        Case{"StatusNotZero", [](sim::BoardProfile& p) { p.status = 1; }, 2, {kTvxMessage}},
        Case{"NoticeWithoutLead",
             [](sim::BoardProfile& p) { p.notice.erase(p.notice.begin(), p.notice.begin() + 2); },
             3,
             {protocol::kNoLinkMessage}},
        Case{"NoticeWithCarriageReturn",
             [](sim::BoardProfile& p) { p.notice = NoticeWith("\r\nv2"); },
             3,
             {protocol::kNoLinkMessage}},
        Case{"NoticeWithFurtherLines",
             [](sim::BoardProfile& p) { p.notice = NoticeWith("\nbuild 3, 2026"); },
             4,
             {}},
        Case{"SilentBoardIsAForeignSignature",
             [](sim::BoardProfile& p) { p.silent = true; },
             1,
             {"Ожидается программатор Norvalis-Tolva, а сигнатура этой модели ."}},
        Case{"BoardGoesSilentBeforeTheNotice",
             [](sim::BoardProfile& p) { p.answerLimit = 1; },
             3,
             {protocol::kNoLinkMessage}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Identification, AHealthyBoardIsRecordedWithTheExactTransfers) {
  sim::BoardProfile profile;
  profile.dateA = 0x1234;
  profile.dateB = 0xBEEF;
  profile.reply5 = {9, 8, 7, 6};
  IdentifyBench bench(profile);
  ASSERT_EQ(bench.Identify(), 4);
  const auto& info = bench.identification.ProgrammerInfo;
  // The 14-byte reply decodes as the signature, HardwareId 1, FirmwareVersion high byte first (01
  // 02 gives 0x0102), FirmwareBuild 3, BootVersion 0x21 and ChipSet high byte first (00 0A gives
  // 10). DateA and DateB come low byte first (34 12 gives 0x1234, EF BE gives 0xBEEF).
  EXPECT_EQ(info.HardwareId, 1);
  EXPECT_EQ(info.FirmwareVersion, 0x0102);
  EXPECT_EQ(info.FirmwareBuild, 3);
  EXPECT_EQ(info.BootVersion, 0x21);
  EXPECT_EQ(info.ChipSet, 10);
  EXPECT_EQ(info.DateA, 0x1234);
  EXPECT_EQ(info.DateB, 0xBEEF);
  EXPECT_EQ(info.Frec, 48);
  Bytes notice = sim::TolvaNotice();
  // The board sends the notice followed by a zero byte.
  notice.push_back(0);
  // Commands 0x00, 0x01, 0x07 and 0x05 go out in this order, each answered before the next; Frec
  // comes from the one-byte reply to 0x07.
  const std::vector<sim::LoggedTransfer> expected{
      ToBoard({0x00}),
      FromBoard({'T', 'V', 'X', 1, 0x01, 0x02, 3, 0x21, 0, 10, 0x34, 0x12, 0xEF, 0xBE}),
      ToBoard({0x01}),
      FromBoard(notice),
      ToBoard({0x07}),
      FromBoard({48}),
      ToBoard({0x05}),
      FromBoard({9, 8, 7, 6})};
  EXPECT_EQ(bench.board.Log(), expected);
  EXPECT_EQ(bench.link.InputUnread(), 0);
}

TEST(Identification, APortThatDoesNotOpenWritesNothing) {
  IdentifyBench bench;
  // A port name that does not open yields 0 before any byte is written or any message shown.
  EXPECT_EQ(bench.Identify("LPT9"), 0);
  EXPECT_TRUE(bench.board.Log().empty());
  EXPECT_TRUE(bench.messages.shown.empty());
}

TEST(Identification, RepliesAreConsumedToTheLastByte) {
  struct Consumed {
    const char* signature;
    std::uint8_t status;
    std::size_t replyBytes;
  };
  // A TVY reply is 7 bytes and a TVX reply with nonzero status is 9. Both end the handshake after
  // the first exchange, yet each must be read to its end so that no stale bytes are left for the
  // next command.
  for (const Consumed& c : {Consumed{"TVY", 0, 7}, Consumed{"TVX", 1, 9}}) {
    sim::BoardProfile profile;
    profile.signature = c.signature;
    profile.status = c.status;
    IdentifyBench bench(profile);
    bench.Identify();
    ASSERT_EQ(bench.board.Log().size(), 2u);
    EXPECT_EQ(bench.board.Log()[1].bytes.size(), c.replyBytes);
    EXPECT_EQ(bench.link.InputUnread(), 0) << c.signature << " left bytes unread";
  }
}

TEST(Identification, ALongNoticeIsReadTo101Bytes) {
  sim::BoardProfile profile;
  profile.notice = Bytes(120, 'A');
  IdentifyBench bench(profile);
  // 120 bytes without the expected lead fail the notice check with 3. Of the 121 bytes that
  // arrive, the reader takes 101, so 20 remain unread.
  EXPECT_EQ(bench.Identify(), 3);
  // 14 identity bytes, then 121 notice bytes arrive in 64-byte reads.
  EXPECT_EQ(bench.link.InputUnread(), 121 - 101);
}

// A parallel port whose handshake times out on the first byte.
class TimingOutLpt final : public link::LptTransport {
 public:
  // Opening succeeds with the fault cleared, but every write or read afterwards sets the fault, so
  // the very first command already fails.
  bool OpenLptLink(const std::string&, link::LinkFaultControl& fault) override {
    fault.ClearLinkFault();
    return true;
  }
  void CloseLptLink() override {}
  void LptWriteByte(std::uint8_t, link::LinkFaultControl& fault) override { fault.SetLinkFault(); }
  std::uint8_t LptReadByte(link::LinkFaultControl& fault) override {
    fault.SetLinkFault();
    return 0;
  }
};

TEST(Identification, AFaultRightAfterTheFirstCommandIsALostLink) {
  VirtualLinkBench bench;
  // A parallel port at I/O base 0x378 is registered on the simulated machine before the port list
  // is read, so the enumeration sees it.
  platform::AddParallelPort(bench.machine, {link::BoardClasses().parallelPort, 0, 0x378});
  bench.discovery.GetPortList(true);
  TimingOutLpt lpt;
  link::ProgrammerLink lptLink(bench.discovery, bench.usb, lpt, bench.timers);
  link::LinkFacade facade(lptLink, bench.discovery);
  RecordingMessages messages;
  protocol::Identification identification(facade, messages);
  // A fault right after the first command gives 1 with the link-lost message instead of a
  // signature message, and the link is left as an LPT link rather than closed.
  EXPECT_EQ(identification.IdentifyProgrammer("lpt1"), 1);
  EXPECT_EQ(messages.shown, std::vector<std::string>{protocol::kLinkLostMessage});
  EXPECT_TRUE(lptLink.IsLptLink());
}

}  // namespace
}  // namespace tolva::testing
