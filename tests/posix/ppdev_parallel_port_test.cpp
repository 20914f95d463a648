// The ppdev layer through its system calls, against an emulated
// /dev/parport0 with the virtual board behind it: the real link over it,
// the exclusive claim, the emulated extended-control register, and why a
// port does not open.

#include "platform/posix/ppdev_parallel_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "emulated_parport.h"
#include "link/link_facade.h"
#include "protocol/identification.h"
#include "support/lpt_link_bench.h"

namespace tolva::testing {
namespace {

TEST(PpdevPath, NamesLptNAfterParportNMinus1) {
  const std::pair<const char*, const char*> cases[] = {
      {"LPT1", "/dev/parport0"},
      {"LPT3", "/dev/parport2"},
      {"LPT10", "/dev/parport9"},
      {"LPT0", ""},
      {"LPT", ""},
      {"LPT01", ""},
      {"LPTx", ""},
      {"lpt1", ""},
      {"COM1", ""},
      {"LPT1 ", ""},
      {"LPT999999", ""},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(platform::PpdevPath(name), path) << name;
}

// The link bench with the ppdev layer between the link and the virtual port.
struct PpdevBench : LptLinkBench {
  explicit PpdevBench(sim::BoardProfile profile = {}) : LptLinkBench(std::move(profile)) {
    ports.Set(ppdev.ForPort("LPT1"));
  }
  // The link goes before the layer it is open through.
  ~PpdevBench() { link.ClosePort(); }
  EmulatedParport parport{port, "/dev/parport0"};
  std::ostringstream diagnostics;
  platform::PpdevParallelPort ppdev{parport, "/dev", &diagnostics};
};

TEST(PpdevParallelPort, CarriesTheIdentificationOfATolva) {
  PpdevBench bench;
  link::LinkFacade facade(bench.link, bench.discovery);
  protocol::Identification identification(facade, bench.messages);
  ASSERT_EQ(identification.IdentifyProgrammer("LPT1"), 4);
  EXPECT_EQ(bench.Received(), (std::vector<std::uint8_t>{0x00, 0x01, 0x07, 0x05}));
  ASSERT_GE(bench.parport.requests.size(), 2u);
  EXPECT_EQ(bench.parport.requests[0], static_cast<unsigned long>(PPEXCL));
  EXPECT_EQ(bench.parport.requests[1], static_cast<unsigned long>(PPCLAIM));
  EXPECT_TRUE(bench.diagnostics.str().empty());

  bench.link.ClosePort();
  EXPECT_EQ(bench.parport.requests.back(), static_cast<unsigned long>(PPRELEASE));
  EXPECT_EQ(bench.parport.closes, 1);
}

TEST(PpdevParallelPort, ARefusedOpenSaysWhy) {
  struct Case {
    const char* name;
    void (*arrange)(EmulatedParport&);
    const char* cause;
  };
  const Case cases[] = {
      {"no permission", [](EmulatedParport& p) { p.openError = EACCES; }, "group lp"},
      {"no ppdev module", [](EmulatedParport& p) { p.openError = ENOENT; }, "modprobe ppdev"},
      {"held by the printer driver", [](EmulatedParport& p) { p.claimError = ENXIO; },
       "another driver or program"},
      {"held by another program", [](EmulatedParport& p) { p.exclusiveError = EBUSY; },
       "another driver or program"},
  };
  for (const Case& c : cases) {
    PpdevBench bench;
    c.arrange(bench.parport);
    EXPECT_FALSE(bench.link.OpenPort("LPT1")) << c.name;
    EXPECT_EQ(bench.messages.shown,
              std::vector<std::string>{"NVIO.DLL - Port LPT1 is not available."})
        << c.name;
    EXPECT_NE(bench.diagnostics.str().find("/dev/parport0"), std::string::npos) << c.name;
    EXPECT_NE(bench.diagnostics.str().find(c.cause), std::string::npos) << c.name;
    EXPECT_EQ(bench.parport.opens, bench.parport.closes) << c.name << ": nothing left open";
    EXPECT_EQ(bench.port.Accesses(), 0u) << c.name;
  }
}

// Control bit 5 turns the data lines only in mode 001 of the emulated
// extended-control register; the data register shows the board or the latch.
TEST(PpdevParallelPort, ExtendedControlDecidesTheDataDirection) {
  struct Case {
    std::uint8_t ecr;
    std::uint8_t control;
    std::uint8_t data;  // read back after writing AA
  };
  const Case cases[] = {{0x2D, 0x2C, 0xFF}, {0x0D, 0x2C, 0xAA}, {0x2D, 0x0C, 0xAA},
                        {0x0D, 0x0C, 0xAA}, {0x35, 0x20, 0xFF}, {0xED, 0x20, 0xAA}};
  for (const Case& c : cases) {
    sim::VirtualBoard board(LptProfile());
    sim::VirtualParallelPort port(board, 888);
    EmulatedParport parport(port, "/dev/parport0");
    platform::PpdevParallelPort ppdev(parport);
    ASSERT_TRUE(ppdev.OpenPortDevice("LPT1", 888));
    ppdev.Out32(888 + 0x402, c.ecr);
    ppdev.Out32(888, 0xAA);
    ppdev.Out32(888 + 2, c.control);
    EXPECT_EQ(ppdev.Inp32(888), c.data) << std::hex << int{c.ecr} << " " << int{c.control};
    EXPECT_EQ(ppdev.Inp32(888 + 0x402), c.ecr);
    EXPECT_EQ(ppdev.Inp32(888 + 2), c.control);
  }
}

// The board's request served in the middle of a write and of a read: the
// data lines turn to input before the read request is raised again, and the
// request falls before they drive out again, so the PC and the board never
// drive them together.
TEST(PpdevParallelPort, TheDataLinesTurnBeforeTheReadRequest) {
  for (const std::uint32_t requestAt : {1u, 2u}) {
    sim::BoardProfile profile;
    profile.lptRequestAt = requestAt;
    PpdevBench bench(profile);
    ASSERT_TRUE(bench.Open());
    bench.parport.readRequestsWhileDriving = 0;  // the open's hello raises the line on purpose
    bench.link.WriteByte(0x07);
    EXPECT_EQ(bench.link.ReadByte(), 48) << requestAt;
    EXPECT_FALSE(bench.link.LinkFault()) << requestAt;
    EXPECT_EQ(bench.parport.readRequestsWhileDriving, 0) << requestAt;
  }
}

TEST(PpdevParallelPort, FailedReadsNeverLookLikeAnAnswer) {
  PpdevBench bench;
  ASSERT_TRUE(bench.Open());
  bench.parport.failRegisters = true;
  bench.link.WriteByte(0x07);
  EXPECT_TRUE(bench.link.LinkFault()) << "a port that stops reading times out";
  EXPECT_EQ(bench.ppdev.Inp32(889), 0);
}

TEST(PpdevParallelPort, ClosedPortTouchesNothing) {
  sim::VirtualBoard board(LptProfile());
  sim::VirtualParallelPort port(board, 888);
  EmulatedParport parport(port, "/dev/parport0");
  platform::PpdevParallelPort ppdev(parport);
  ppdev.Out32(888, 0x55);
  EXPECT_EQ(ppdev.Inp32(889), 0);
  ppdev.ClosePortDevice();
  EXPECT_TRUE(parport.requests.empty());
  EXPECT_FALSE(ppdev.OpenPortDevice("LPT2", 888)) << "only /dev/parport0 is there";
  EXPECT_EQ(parport.opens, 0);
}

}  // namespace
}  // namespace tolva::testing
