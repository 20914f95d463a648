// Answers that arrive late and in pieces, over each transport: the reads
// wait for them (the D2XX waiting rule included) and put them together.

#include <gtest/gtest.h>

#include <string>

#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

// What a healthy board answers the identification command with.
const std::vector<std::uint8_t> kIdentity{0x54, 0x56, 0x58, 0x01, 0x01, 0x02, 0x03,
                                          0x21, 0x00, 0x0A, 0x8C, 0x3A, 0x8C, 0x3A};

// chunk is the largest piece the board sends at a time, with 0 meaning the whole answer at once;
// delayMs is how long the board waits before it answers.
struct LateCase {
  sim::BoardTransport transport;
  std::uint32_t delayMs;
  std::uint32_t chunk;
  bool arrives;  // within the link's 10 s read time-out
};

std::string Name(const LateCase& c) {
  // The names are looked up by the transport's integer value, so their order has to follow
  // sim::BoardTransport.
  const char* transports[] = {"winusb", "mchp", "d2xx"};
  return std::string(transports[static_cast<int>(c.transport)]) + " delay " +
         std::to_string(c.delayMs) + " ms, chunk " + std::to_string(c.chunk);
}

class LateAnswers : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateAnswers, AreWaitedForAndPutTogether) {
  const LateCase& c = GetParam();
  sim::BoardProfile profile;
  profile.transport = c.transport;
  if (c.transport == sim::BoardTransport::kD2xx) profile.product = "KordUSB for Norvalis";
  profile.answerDelayMs = c.delayMs;
  profile.answerChunk = c.chunk;
  VirtualLinkBench bench(profile);
  ASSERT_TRUE(bench.Open()) << Name(c);
  bench.Write({0x00});
  const auto bytes = bench.Read(kIdentity.size());
  // Past the time-out the read reports a fault, and the bytes are not checked.
  if (!c.arrives) {
    EXPECT_TRUE(bench.link.LinkFault()) << Name(c);
    return;
  }
  EXPECT_FALSE(bench.link.LinkFault()) << Name(c);
  EXPECT_EQ(bytes, kIdentity) << Name(c);
  // Each piece is a transfer of its own.
  std::size_t pieces = 0;
  for (const auto& transfer : bench.Log()) {
    if (transfer.toBoard) continue;
    ++pieces;
    if (c.chunk != 0) {
      EXPECT_LE(transfer.bytes.size(), c.chunk) << Name(c);
    }
  }
  const std::size_t chunk = c.chunk != 0 ? c.chunk : kIdentity.size();
  // The expected number of pieces is the ceiling of 14 / chunk: chunk 5 gives 5, 5 and 4, three
  // pieces, while chunk 0 gives one.
  EXPECT_EQ(pieces, (kIdentity.size() + chunk - 1) / chunk) << Name(c);
  // The simulated clock must have run for at least the delay, which shows the read waited instead
  // of giving up early.
  EXPECT_GE(bench.clock.Now(), c.delayMs) << Name(c);
}

std::vector<LateCase> Cases() {
  std::vector<LateCase> cases;
  for (auto transport :
       {sim::BoardTransport::kWinUsb, sim::BoardTransport::kMchp, sim::BoardTransport::kD2xx}) {
    for (const auto& [delay, chunk] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {0, 1}, {0, 5}, {50, 0}, {50, 1}, {700, 3}, {9000, 4}}) {
      cases.push_back({transport, delay, chunk, true});
    }
    cases.push_back({transport, 20000, 0, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachTransport, LateAnswers, ::testing::ValuesIn(Cases()));

TEST(VirtualBoardLog, IsBoundedAndKeepsTheLatest) {
  // The board receives 100000 three-byte transfers. The log is trimmed so it stays between
  // kLogKept and twice that, and every transfer is either kept or counted as dropped.
  sim::VirtualBoard board({});
  constexpr std::uint32_t kTransfers = 100000;
  for (std::uint32_t i = 0; i < kTransfers; ++i) {
    const std::uint8_t bytes[] = {0x43, static_cast<std::uint8_t>(i & 0xFF), 2};
    board.Receive(bytes);
  }
  EXPECT_LE(board.Log().size(), 2 * sim::kLogKept);
  EXPECT_GE(board.Log().size(), sim::kLogKept);
  EXPECT_EQ(board.Log().size() + board.DroppedFromLog(), kTransfers);
  // The newest entry survives: (100000 − 1) & 0xFF is 0x9F.
  EXPECT_EQ(board.Log().back(), (sim::LoggedTransfer{true, {0x43, (kTransfers - 1) & 0xFF, 2}}));
  EXPECT_EQ(board.PinMode(0x9F), 0);
}

}  // namespace
}  // namespace tolva::testing
