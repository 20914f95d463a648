// The link over the parallel port against the virtual board at register
// level: the exact register writes of the open and of each byte, every way
// an open fails, the board's requests, and the fault rules of the waits.

#include "link/lpt_link.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "link/inpout_library.h"
#include "platform/synthetic_device_registry.h"
#include "support/lpt_link_bench.h"

namespace tolva::testing {
namespace {

using Lines = std::vector<std::string>;

// Each line is one logged register write, as register letter and value, or a pause. These are the
// open's first writes.
const Lines kInitialise = {"C=0C", "D=AA", "C=2C", "pause 1000"};
// Inserted only when the data lines still read back AA after the first writes.
const Lines kByteModeRetry = {"E=2D", "C=0C", "D=AA", "C=2C", "pause 1000", "C=0C", "E=0D", "C=0C"};
const Lines kResetAndHello = {"E=2D", "C=08",       "pause 1000", "C=00", "pause 1000",
                              "C=08", "pause 1000", "C=09",       "C=01", "pause 1000",
                              "C=00", "C=02",       "C=00"};

// Concatenates the sequences in the order given, so an expected open log can be built from the
// pieces above.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Both ways the open can go write exactly the joined sequence. Each then leaves base 888, request
// serving on, no fault and no message.
TEST(LptOpen, WritesTheRegistersInTheirOrder) {
  struct Case {
    const char* name;
    bool readbackAa;
    Lines writes;
  };
  const Case cases[] = {
      {"data lines turn to input", false, Join({kInitialise, kResetAndHello})},
      {"data reads back AA", true, Join({kInitialise, kByteModeRetry, kResetAndHello})},
  };
  for (const Case& c : cases) {
    sim::BoardProfile profile;
    profile.lptReadbackAa = c.readbackAa;
    LptLinkBench bench(profile);
    ASSERT_TRUE(bench.link.OpenPort("LPT1")) << c.name;
    EXPECT_EQ(Writes(bench.port.Log()), c.writes) << c.name;
    EXPECT_TRUE(bench.link.IsLptLink());
    EXPECT_EQ(bench.lpt.LptBase(), 888);
    EXPECT_TRUE(bench.lpt.LptRequestEnabled());
    EXPECT_FALSE(bench.link.LinkFault());
    EXPECT_TRUE(bench.messages.shown.empty());
  }
}

TEST(LptOpen, AnAnswerAtTheHundredthPollCountsAndNotLater) {
  // The answer arrives at the given poll. Poll 100 is the last one a wait makes, so 101 comes too
  // late and the open fails.
  for (std::uint32_t poll : {100u, 101u}) {
    sim::BoardProfile profile;
    profile.lptAnswerPoll = poll;
    LptLinkBench bench(profile);
    EXPECT_EQ(bench.link.OpenPort("LPT1"), poll == 100) << poll;
    const Lines writes = Writes(bench.port.Log());
    const auto pauses = std::count(writes.begin(), writes.end(), "pause 10");
    // 99 pauses in each wait when the 100th poll answers; 100 in the first when none does.
    EXPECT_EQ(pauses, poll == 100 ? 198 : 100) << poll;
  }
}

// Each way an open fails: nothing left loaded or open, the fault untouched.
TEST(LptOpen, FailuresLeaveNothingOpen) {
  // arrange is null where the board profile alone sets up the failure.
  struct Case {
    const char* name;
    sim::BoardProfile profile;
    void (*arrange)(LptLinkBench&);
    Lines lastWrites;  // the open's final register writes; empty: none at all
    std::vector<std::string> messages;
  };
  sim::BoardProfile busy;
  busy.lptBusyAtOpen = true;
  sim::BoardProfile silent;
  silent.silent = true;
  // A held device fails before any register is touched. A busy status ends the open right after
  // the reset's writes. A silent board ends with the hundredth pause and the two writes that rest
  // the port, the same pair the close writes.
  const Case cases[] = {
      {"device held by another program",
       {},
       [](LptLinkBench& b) { b.port.HoldDevice(true); },
       {},
       {"NVIO.DLL - Port LPT1 is not available."}},
      {"status bit 7 high before the hello", busy, nullptr, {"C=09", "C=01", "pause 1000"}, {}},
      {"no answer to the hello", silent, nullptr, {"pause 10", "C=0C", "E=0D"}, {}},
  };
  for (const Case& c : cases) {
    LptLinkBench bench(c.profile);
    if (c.arrange) c.arrange(bench);
    EXPECT_FALSE(bench.link.OpenPort("LPT1")) << c.name;
    const Lines writes = Writes(bench.port.Log());
    // Only the tail of the log is compared, since what comes before it matches the successful
    // open.
    if (c.lastWrites.empty()) {
      EXPECT_TRUE(writes.empty()) << c.name;
    } else {
      ASSERT_GE(writes.size(), c.lastWrites.size()) << c.name;
      EXPECT_EQ(Lines(writes.end() - static_cast<long>(c.lastWrites.size()), writes.end()),
                c.lastWrites)
          << c.name;
    }
    EXPECT_EQ(bench.messages.shown, c.messages) << c.name;
    // Whatever the cause, the library is unbound, the device closed and the base back to 0.
    EXPECT_FALSE(bench.port.Bound()) << c.name;
    EXPECT_FALSE(bench.port.DeviceOpen()) << c.name;
    EXPECT_EQ(bench.lpt.LptBase(), 0) << c.name;
    EXPECT_FALSE(bench.link.IsLptLink()) << c.name;
  }
}

// The acknowledge line is held high, so the answer after the hello never completes. The wait then
// makes its hundred polls and rests the port.
TEST(LptOpen, SecondAnswerMissingResetsThePort) {
  LptLinkBench bench;
  bench.port.KeepAcknowledgeHigh(true);
  EXPECT_FALSE(bench.link.OpenPort("LPT1"));
  const Lines writes = Writes(bench.port.Log());
  const auto hello = std::find(writes.begin(), writes.end(), "C=02");
  ASSERT_NE(hello, writes.end());
  // The expected tail is the hello write, then 100 pauses, then the two rest writes.
  Lines expected(100, "pause 10");
  expected.insert(expected.begin(), "C=02");
  expected.insert(expected.end(), {"C=0C", "E=0D"});
  EXPECT_EQ(Lines(hello, writes.end()), expected);
  EXPECT_FALSE(bench.port.DeviceOpen());
}

TEST(LptOpen, NamesThatAreNoParallelPortAndUnusableBasesTouchNothing) {
  LptLinkBench bench;
  // The fault is set first, so the last check can show that failed opens leave it as it was.
  bench.link.SetLinkFault();
  EXPECT_FALSE(bench.lpt.OpenLptLink("USB", bench.link));
  // The name must match exactly, letter case included. LPT2 is refused because the scan listed no
  // such port.
  EXPECT_FALSE(bench.lpt.OpenLptLink("lpt1", bench.link)) << "letter case counts";
  EXPECT_FALSE(bench.lpt.OpenLptLink("LPT2", bench.link)) << "not in the port list";
  EXPECT_EQ(bench.port.Accesses(), 0u);
  EXPECT_FALSE(bench.port.Bound());
  EXPECT_TRUE(bench.link.LinkFault()) << "a failed open never touches the fault";
}

TEST(LptOpen, OnlyBasesWhoseRegistersAllHave16BitAddressesAreUsable) {
  // Only plain decimal text is accepted, with no sign, spaces or hex prefix. 64509 is the highest
  // base accepted and 64510 the first refused. 4294968184 is 2^32 + 888, so the text is refused
  // rather than wrapped round to 888.
  const std::map<std::string, std::uint16_t> cases{
      {"888", 888}, {"1", 1},     {"64509", 64509}, {"64510", 0}, {"0", 0},
      {"", 0},      {"0x378", 0}, {"-888", 0},      {" 888", 0},  {"888 ", 0},
      {"abc", 0},   {"65536", 0}, {"4294968184", 0}};
  for (const auto& [text, base] : cases) EXPECT_EQ(link::UsableLptBase(text), base) << text;

  // A port the scan lists at a base too high for its extended-control register.
  LptLinkBench bench;
  // 0xFBFE is 64510, the first base the table refuses. The listed port therefore fails to open
  // without a single port access.
  platform::AddParallelPort(bench.machine, {link::BoardClasses().parallelPort, 1, 0xFBFE});
  bench.discovery.GetPortList(true);
  EXPECT_FALSE(bench.link.OpenPort("LPT2"));
  EXPECT_EQ(bench.port.Accesses(), 0u);
}

// The second open returns false, logs no writes and keeps base 888. The open link still carries a
// byte to the board and back.
TEST(LptOpen, ASecondOpenLeavesTheOpenLinkAlone) {
  LptLinkBench bench;
  ASSERT_TRUE(bench.Open());
  EXPECT_FALSE(bench.lpt.OpenLptLink("LPT1", bench.link));
  EXPECT_TRUE(bench.port.Log().empty());
  EXPECT_EQ(bench.lpt.LptBase(), 888);
  bench.link.WriteByte(0x07);
  EXPECT_EQ(bench.link.ReadByte(), 48);
  EXPECT_FALSE(bench.link.LinkFault());
}

// With the request line high at open, serving is turned off. The byte exchange afterwards holds
// only the plain handshake writes and none of the request-serving ones.
TEST(LptOpen, ARequestLineHighAtOpenDisablesServing) {
  sim::BoardProfile profile;
  profile.lptRequestHeld = true;
  LptLinkBench bench(profile);
  ASSERT_TRUE(bench.Open());
  EXPECT_FALSE(bench.lpt.LptRequestEnabled());
  bench.link.WriteByte(0x07);
  EXPECT_EQ(bench.link.ReadByte(), 48);
  EXPECT_EQ(Writes(bench.port.Log()),
            (Lines{"D=07", "C=01", "C=00", "C=20", "C=22", "C=20", "C=00"}));
}

// A written byte is three writes and a read byte four. The board takes only the written 0x07 and
// answers 48.
TEST(LptBytes, EachByteIsOneHandshake) {
  LptLinkBench bench;
  ASSERT_TRUE(bench.Open());
  bench.link.WriteByte(0x07);
  EXPECT_EQ(Writes(bench.port.Log()), (Lines{"D=07", "C=01", "C=00"}));
  bench.port.ClearLog();
  EXPECT_EQ(bench.link.ReadByte(), 48);
  EXPECT_EQ(Writes(bench.port.Log()), (Lines{"C=20", "C=22", "C=20", "C=00"}));
  EXPECT_FALSE(bench.link.LinkFault());
  EXPECT_EQ(bench.Received(), std::vector<std::uint8_t>{0x07});
}

TEST(LptBytes, ARequestIsServedInTheMiddleOfAByte) {
  struct Case {
    std::uint32_t requestAt;
    Lines writes;
  };
  // At 1 the request is served inside the write, after its second write. At 2 it is served inside
  // the read, after C=22. In both cases the interrupted byte then carries on.
  const Case cases[] = {
      {1, {"D=07", "C=01", "E=0D", "C=08", "E=2D", "C=01", "C=00", "C=20", "C=22", "C=20", "C=00"}},
      {2, {"D=07", "C=01", "C=00", "C=20", "C=22", "E=0D", "C=08", "E=2D", "C=22", "C=20", "C=00"}},
  };
  for (const Case& c : cases) {
    sim::BoardProfile profile;
    profile.lptRequestAt = c.requestAt;
    LptLinkBench bench(profile);
    ASSERT_TRUE(bench.Open());
    bench.link.WriteByte(0x07);
    EXPECT_EQ(bench.link.ReadByte(), 48) << c.requestAt;
    EXPECT_EQ(Writes(bench.port.Log()), c.writes) << c.requestAt;
    // Serving the request must not make the board take the written byte twice.
    EXPECT_EQ(bench.Received(), std::vector<std::uint8_t>{0x07}) << "taken once";
    EXPECT_FALSE(bench.link.LinkFault());
  }
}

// Either way, the wait runs past 10000 clock units and sets the fault. The writes that follow are
// still made, down to the final C=00.
TEST(LptBytes, WaitsPastTenSecondsSetTheFault) {
  struct Case {
    const char* name;
    sim::BoardProfile profile;
  };
  sim::BoardProfile deaf;
  deaf.lptAckLimit = 0;
  sim::BoardProfile stuck;
  stuck.lptRequestAt = 1;
  stuck.lptRequestStuck = true;
  // A request that never ends keeps the link serving it, so that wait too is bounded only by the
  // time-out.
  for (const Case& c : {Case{"no acknowledge", deaf}, Case{"a request that never ends", stuck}}) {
    LptLinkBench bench(c.profile);
    ASSERT_TRUE(bench.Open()) << c.name;
    const std::uint32_t start = bench.clock.clock.Now();
    bench.link.WriteByte(0x07);
    EXPECT_TRUE(bench.link.LinkFault()) << c.name;
    EXPECT_GT(bench.clock.clock.Now() - start, 10000u) << c.name;
    const Lines writes = Writes(bench.port.Log());
    EXPECT_EQ(writes.back(), "C=00") << c.name << ": the remaining writes still made";
  }
}

// Once the fault is set, each wait ends at once. The same seven writes are still made in under 10
// units, and the read returns 0xFF as the data lines show it.
TEST(LptBytes, WithTheFaultSetRegistersAreStillWrittenButNothingWaits) {
  sim::BoardProfile profile;
  profile.lptAckLimit = 0;
  LptLinkBench bench(profile);
  ASSERT_TRUE(bench.Open());
  bench.link.SetLinkFault();
  const std::uint32_t start = bench.clock.clock.Now();
  bench.link.WriteByte(0x07);
  EXPECT_EQ(bench.link.ReadByte(), 0xFF) << "the data lines as the port shows them";
  EXPECT_LT(bench.clock.clock.Now() - start, 10u);
  EXPECT_EQ(Writes(bench.port.Log()),
            (Lines{"D=07", "C=01", "C=00", "C=20", "C=22", "C=20", "C=00"}));
}

// A close when nothing is open touches the port zero times. A close after an open writes the two
// rest writes once, unbinds and zeroes the base. A second close writes nothing, and the port can
// then be opened again.
TEST(LptClose, RestsThePortOnceAndTouchesNothingWhenClosed) {
  LptLinkBench bench;
  bench.lpt.CloseLptLink();
  EXPECT_EQ(bench.port.Accesses(), 0u);
  ASSERT_TRUE(bench.Open());
  bench.link.ClosePort();
  EXPECT_EQ(Writes(bench.port.Log()), (Lines{"C=0C", "E=0D"}));
  EXPECT_FALSE(bench.port.Bound());
  EXPECT_FALSE(bench.port.DeviceOpen());
  EXPECT_EQ(bench.lpt.LptBase(), 0);
  bench.port.ClearLog();
  bench.link.ClosePort();
  bench.lpt.CloseLptLink();
  EXPECT_TRUE(bench.port.Log().empty());
  EXPECT_TRUE(bench.link.OpenPort("LPT1")) << "the port opens again";
}

// The port I/O library bound through the loader, with its entries reaching
// the virtual port. The entries use the library's calling convention, which
// on 32-bit Windows is __stdcall.
#if defined(_WIN32)
#define TOLVA_TEST_INPOUT_CALL __stdcall
#else
#define TOLVA_TEST_INPOUT_CALL
#endif
// The free functions below cannot capture state, so they reach the virtual port through this
// pointer. It must be set before the library's entries are called, and the test that sets it
// clears it at its end.
sim::VirtualParallelPort* libraryPort = nullptr;
// Addresses and values cross the library's entries as short and are cast to the port's unsigned
// 16-bit types.
void TOLVA_TEST_INPOUT_CALL LibraryOut32(short address, short value) {
  libraryPort->Out32(static_cast<std::uint16_t>(address), static_cast<std::uint16_t>(value));
}
short TOLVA_TEST_INPOUT_CALL LibraryInp32(short address) {
  return static_cast<short>(libraryPort->Inp32(static_cast<std::uint16_t>(address)));
}

// A loader whose single library has the entry set the test chooses. loaded counts the live Library
// objects, so a test can check that a failed or closed link unloaded what it loaded.
class InpOutFiles final : public platform::DynamicLibraries {
 public:
  std::set<std::string> entries{"Out32", "Inp32"};
  bool present = true;
  int loaded = 0;

  // Only the exact file name loads, and only while present is true. Otherwise nullptr, as for a
  // missing file.
  std::unique_ptr<platform::LoadedLibrary> Load(const std::string& fileName) override {
    if (!present || fileName != "inpout32.dll") return nullptr;
    return std::make_unique<Library>(*this);
  }

 private:
  class Library final : public platform::LoadedLibrary {
   public:
    // The count rises with each Library made and falls with each one destroyed.
    explicit Library(InpOutFiles& files) : files_(files) { ++files_.loaded; }
    ~Library() override { --files_.loaded; }
    // A name not in entries gives nullptr. Out32 maps to LibraryOut32, and any other listed name
    // to LibraryInp32.
    void* FindEntry(const char* name) override {
      if (files_.entries.count(name) == 0) return nullptr;
      return std::string(name) == "Out32" ? reinterpret_cast<void*>(&LibraryOut32)
                                          : reinterpret_cast<void*>(&LibraryInp32);
    }

   private:
    InpOutFiles& files_;
  };
};

TEST(LptLibrary, MissingLibraryOrEntryFailsTheOpenBeforeThePortDevice) {
  struct Case {
    const char* name;
    bool present;
    std::set<std::string> entries;
    std::vector<std::string> messages;
  };
  // A missing file shows no message. A missing entry names the link that failed. With neither
  // entry present only the Out32 message appears, so Out32 is looked up first and its failure ends
  // the open.
  const Case cases[] = {
      {"no library", false, {"Out32", "Inp32"}, {}},
      {"no Out32", true, {"Inp32"}, {"Can not link inpout32.dll [LptOut]"}},
      {"no Inp32", true, {"Out32"}, {"Can not link inpout32.dll [LptInp]"}},
      {"neither", true, {}, {"Can not link inpout32.dll [LptOut]"}},
  };
  for (const Case& c : cases) {
    LptLinkBench bench;
    InpOutFiles files;
    files.present = c.present;
    files.entries = c.entries;
    link::InpOutLibrary library(files);
    bench.ports.Set({&library, &bench.port});
    EXPECT_FALSE(bench.link.OpenPort("LPT1")) << c.name;
    EXPECT_EQ(bench.messages.shown, c.messages) << c.name;
    // After every failed open the library is unloaded, the device is not open and no port access
    // was made.
    EXPECT_EQ(files.loaded, 0) << c.name;
    EXPECT_FALSE(bench.port.DeviceOpen()) << c.name;
    EXPECT_EQ(bench.port.Accesses(), 0u) << c.name;
  }
}

TEST(LptLibrary, ABoundLibraryCarriesTheLinkAndIsUnloadedAtClose) {
  LptLinkBench bench;
  InpOutFiles files;
  link::InpOutLibrary library(files);
  // The pointer is set before the open, because the open's own writes already go through the bound
  // entries.
  libraryPort = &bench.port;
  bench.ports.Set({&library, &bench.port});
  ASSERT_TRUE(bench.Open());
  EXPECT_EQ(files.loaded, 1);
  bench.link.WriteByte(0x07);
  EXPECT_EQ(bench.link.ReadByte(), 48);
  // The close unloads the library. After it, the library's Out32 does nothing and its Inp32
  // returns 0.
  bench.link.ClosePort();
  EXPECT_EQ(files.loaded, 0);
  library.Out32(888, 0x55);  // unbound: goes nowhere
  EXPECT_EQ(library.Inp32(889), 0);
  libraryPort = nullptr;
}

}  // namespace
}  // namespace tolva::testing
