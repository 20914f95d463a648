// The byte stream over USB, against the virtual board through the real
// transports: what is queued, when it leaves, and what a fault keeps.

#include <gtest/gtest.h>

#include "support/virtual_link_bench.h"

namespace tolva::testing {
namespace {

using sim::LoggedTransfer;

// The virtual board answers kFrec with the single byte 48, as the reads below expect.
constexpr std::uint8_t kFrec = 0x07;
constexpr std::uint8_t kIdle = 0x04;

TEST(ProgrammerLinkClosed, ByteOperationsSetTheFault) {
  VirtualLinkBench bench;
  bench.link.FlushOutput();
  // With no open port, a flush does nothing, while WriteByte, and ReadByte after a cleared fault,
  // each set the fault. ReadByte then returns 0, and nothing reaches the board.
  EXPECT_FALSE(bench.link.LinkFault()) << "a flush with no link does nothing";
  bench.link.WriteByte(kIdle);
  EXPECT_TRUE(bench.link.LinkFault());
  bench.link.ClearLinkFault();
  EXPECT_EQ(bench.link.ReadByte(), 0);
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_TRUE(bench.Log().empty());
}

TEST(ProgrammerLink, The4096thByteLeavesAtOnceInOneTransfer) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  for (int i = 0; i < 4095; ++i) bench.link.WriteByte(kIdle);
  EXPECT_TRUE(bench.Log().empty());
  // The queue holds 4096 bytes. The byte that fills it sends the whole queue in one transfer and
  // leaves it empty.
  EXPECT_EQ(bench.link.OutputCount(), 4095);
  bench.link.WriteByte(kIdle);
  ASSERT_EQ(bench.Log().size(), 1u);
  EXPECT_EQ(bench.Log()[0], ToBoard(std::vector<std::uint8_t>(4096, kIdle)));
  EXPECT_EQ(bench.link.OutputCount(), 0);
}

TEST(ProgrammerLink, QueuedBytesLeaveOnEveryFlushOccasion) {
  struct Occasion {
    const char* name;
    void (*trigger)(VirtualLinkBench&);
  };
  // A read must first send the command it waits on, so it counts as a flush occasion just like the
  // timer and close. CommandsDone shows that the board ran the byte.
  const Occasion occasions[] = {
      {"flush", [](VirtualLinkBench& b) { b.link.FlushOutput(); }},
      {"timer", [](VirtualLinkBench& b) { b.timers.TickAll(); }},
      {"close", [](VirtualLinkBench& b) { b.link.ClosePort(); }},
      {"read", [](VirtualLinkBench& b) { b.link.ReadByte(); }},
  };
  for (const Occasion& occasion : occasions) {
    VirtualLinkBench bench;
    ASSERT_TRUE(bench.Open());
    bench.link.WriteByte(kFrec);
    EXPECT_TRUE(bench.Log().empty()) << occasion.name;
    occasion.trigger(bench);
    ASSERT_FALSE(bench.Log().empty()) << occasion.name;
    EXPECT_EQ(bench.Log()[0], ToBoard({kFrec})) << occasion.name;
    EXPECT_EQ(bench.board.CommandsDone(), 1u) << occasion.name;
  }
}

TEST(ProgrammerLink, FlushTimerRunsWhileOpen) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  EXPECT_EQ(bench.timers.Running(), 1u);
  // Opening starts exactly one timer, with period 1000, and closing stops it.
  EXPECT_EQ(bench.timers.PeriodOfOnly(), 1000u);
  bench.timers.TickAll();
  EXPECT_TRUE(bench.Log().empty()) << "an empty queue sends nothing";
  bench.link.ClosePort();
  EXPECT_EQ(bench.timers.Running(), 0u);
}

TEST(ProgrammerLink, RefusedTimerLeavesTheLinkOpen) {
  VirtualLinkBench bench;
  bench.timers.refuse = true;
  // If the timer is refused, the port still opens, and the read's own flush still delivers kFrec
  // and its reply.
  ASSERT_TRUE(bench.Open());
  bench.Write({kFrec});
  EXPECT_EQ(bench.link.ReadByte(), 48);
}

TEST(ProgrammerLink, AFaultKeepsTheQueueAndNeverOverfillsIt) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  bench.link.WriteByte(kIdle);
  bench.link.SetLinkFault();
  bench.link.FlushOutput();
  // With the fault set, neither a flush nor a timer tick sends anything, so the queued byte stays.
  bench.timers.TickAll();
  EXPECT_EQ(bench.link.OutputCount(), 1);
  for (int i = 0; i < 5000; ++i) bench.link.WriteByte(kIdle);
  EXPECT_EQ(bench.link.OutputCount(), 4096) << "bytes past a full queue are dropped";
  bench.link.ClosePort();
  EXPECT_TRUE(bench.Log().empty()) << "a faulted link sends nothing, not even on close";
  EXPECT_FALSE(bench.drivers.State().winUsbBound) << "but it is released";
}

TEST(ProgrammerLink, AShortWriteSetsTheFaultAndEmptiesTheQueue) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  // Only 2 of the 4 bytes go through. The short write sets the fault, and the other two bytes are
  // dropped together with the rest of the queue.
  bench.drivers.Faults().writeLimit = 2;
  bench.Write({0x14, 0x70, 0x91, kIdle});
  bench.link.FlushOutput();
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_EQ(bench.link.OutputCount(), 0);
  EXPECT_EQ(bench.Log(), std::vector<LoggedTransfer>{ToBoard({0x14, 0x70})});
}

TEST(ProgrammerLink, UnreadBytesOutliveAFault) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  bench.Write({0x00});
  const auto first = bench.link.ReadByte();
  EXPECT_EQ(first, 'T');
  // The reply to 0x00 is 14 bytes: 'T' and then 13 more.
  EXPECT_EQ(bench.link.InputUnread(), 13);
  bench.link.SetLinkFault();
  // Bytes already received can still be read after the fault. Once they are used up, ReadByte
  // returns 0 without a new transfer.
  const auto rest = bench.Read(13);
  EXPECT_EQ(rest[0], 'V');
  EXPECT_EQ(rest[1], 'X');
  const auto transfers = bench.Log().size();
  EXPECT_EQ(bench.link.ReadByte(), 0);
  EXPECT_EQ(bench.Log().size(), transfers) << "no transfer once the fault is set";
}

TEST(ProgrammerLink, NoTransferWhileReceivedBytesRemain) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  bench.Write({0x00});
  bench.link.ReadByte();
  bench.Write({kFrec});
  bench.Read(13);
  // Reads answered from bytes already received do not flush the queue. kFrec leaves only when the
  // buffer is empty and a read needs a refill, so the last transfer is its reply of 48.
  EXPECT_EQ(bench.link.OutputCount(), 1) << "the queued command waits for the next refill";
  EXPECT_EQ(bench.link.ReadByte(), 48);
  EXPECT_EQ(bench.Log().back(), FromBoard({48}));
}

TEST(ProgrammerLink, ASilentBoardGivesZeroAndTheFaultAfterTheReadTimeOut) {
  sim::BoardProfile silent;
  silent.silent = true;
  VirtualLinkBench bench(silent);
  ASSERT_TRUE(bench.Open());
  bench.Write({0x00});
  const auto before = bench.clock.Slept();
  EXPECT_EQ(bench.link.ReadByte(), 0);
  EXPECT_TRUE(bench.link.LinkFault());
  // The read waits a total of 10000 on the clock before giving 0 and setting the fault.
  EXPECT_EQ(bench.clock.Slept() - before, 10000u);
  EXPECT_EQ(bench.drivers.State().abandoned, 1u) << "the pending read was aborted";
  EXPECT_EQ(bench.Log(), std::vector<LoggedTransfer>{ToBoard({0x00})});
}

TEST(ProgrammerLinkOpen, NamesIgnoreLetterCase) {
  VirtualLinkBench bench;
  bench.discovery.GetPortList(true);
  // A lone board is listed as "USB", so "USB#2" is absent, and "usb" matches it regardless of
  // letter case.
  EXPECT_FALSE(bench.link.OpenPort("USB#2"));
  EXPECT_TRUE(bench.link.OpenPort("usb"));
  EXPECT_EQ(bench.link.Kind(), link::lkWinUsb);
}

TEST(ProgrammerLinkOpen, AnOpenLinkIsLeftAlone) {
  VirtualLinkBench bench;
  ASSERT_TRUE(bench.Open());
  bench.Write({kFrec});
  bench.link.SetLinkFault();
  // OpenPort on an open link returns false and leaves the queue, the fault and the kind unchanged.
  EXPECT_FALSE(bench.link.OpenPort("USB"));
  EXPECT_EQ(bench.link.OutputCount(), 1);
  EXPECT_TRUE(bench.link.LinkFault());
  EXPECT_EQ(bench.link.Kind(), link::lkWinUsb);
}

TEST(ProgrammerLinkOpen, FailedTransportsLeaveNothingOpenAndAClearFault) {
  VirtualLinkBench bench;
  bench.drivers.Faults().winUsbMissing = true;
  bench.discovery.GetPortList(true);
  bench.link.SetLinkFault();
  EXPECT_FALSE(bench.link.OpenPort("USB"));
  EXPECT_EQ(bench.link.Kind(), link::lkNone);
  // A failed open still clears the earlier fault and leaves no queue, timer or bound driver.
  EXPECT_FALSE(bench.link.LinkFault());
  EXPECT_EQ(bench.link.OutputCount(), 0);
  EXPECT_EQ(bench.link.InputUnread(), 0);
  EXPECT_EQ(bench.timers.Running(), 0u);
  const auto& state = bench.drivers.State();
  EXPECT_FALSE(state.winUsbBound || state.endpointReadOpen || state.d2xxBound || state.d2xxOpen);
}

TEST(ProgrammerLinkOpen, ParallelPortsFailCleanlyWithoutTheirTransport) {
  VirtualLinkBench bench;
  // The port at 0x378 is listed as LPT1, but opening it fails because no parallel transport
  // exists.
  platform::AddParallelPort(bench.machine, {link::BoardClasses().parallelPort, 0, 0x378});
  bench.discovery.GetPortList(true);
  EXPECT_FALSE(bench.link.OpenPort("LPT1"));
  EXPECT_EQ(bench.link.Kind(), link::lkNone);
}

TEST(ProgrammerLinkClose, ClosingTwiceIsHarmless) {
  VirtualLinkBench bench;
  // ClosePort on a link that is already closed does nothing harmful.
  bench.link.ClosePort();
  ASSERT_TRUE(bench.Open());
  bench.link.ClosePort();
  bench.link.ClosePort();
  EXPECT_EQ(bench.link.Kind(), link::lkNone);
  EXPECT_FALSE(bench.drivers.State().winUsbBound);
  EXPECT_TRUE(bench.link.OpenPort("USB")) << "and the port opens again";
}

}  // namespace
}  // namespace tolva::testing
