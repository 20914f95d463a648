// The assembled link of the programs: options, the virtual board laid over
// the system's devices and drivers, and the trace file.

#include "host/link_stack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/manual_timers.h"

namespace tolva::host {
namespace {

// Options are read only up to the first word that is not an option: "identify" stops the reading,
// so the later "--trace" is passed through as an argument instead of wanting a file name.
TEST(ProgramOptions, ReadsTheSharedOptions) {
  auto options = ParseProgramOptions(
      {"--virtual-board=board.txt", "--trace", "t.txt", "identify", "USB", "--trace"}, false);
  EXPECT_TRUE(options.error.empty());
  EXPECT_TRUE(options.virtualBoard);
  EXPECT_EQ(options.virtualBoardProfile, "board.txt");
  EXPECT_EQ(options.tracePath, "t.txt");
  EXPECT_EQ(options.arguments, (std::vector<std::string>{"identify", "USB", "--trace"}));

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Each bad option leaves its message in error: "--trace" with nothing after it,
  // "--virtual-board=" with an empty value, and a name the parser does not know.
  for (const Case& c : {Case{{"--trace"}, "--trace needs a file name"},
                        Case{{"--virtual-board="}, "--virtual-board= needs a profile file name"},
                        Case{{"--frobnicate"}, "unknown option --frobnicate"}}) {
    EXPECT_EQ(ParseProgramOptions(c.args, true).error, c.error);
  }
}

TEST(LinkStack, TheVirtualBoardIsFoundOpenedAndTraced) {
  const std::string tracePath = ::testing::TempDir() + "link_stack_trace.txt";
  ProgramOptions options;
  options.virtualBoard = true;
  options.tracePath = tracePath;
  testing::ManualTimers timers;
  std::string error;
  auto stack = LinkStack::Create(options, timers, error);
  ASSERT_TRUE(stack) << error;
  const auto list = stack->Discovery().GetPortList(true);
  // Either name is accepted, so the test holds whichever of the two the discovery lists.
  ASSERT_TRUE(list->IndexOfName("USB") || list->IndexOfName("USB#TOLVA-VIRTUAL"));
  const std::string name = list->IndexOfName("USB") ? "USB" : "USB#TOLVA-VIRTUAL";
  ASSERT_TRUE(stack->Link().OpenPort(name));
  stack->Link().WriteByte(0x07);
  // The board answers the byte 0x07 with 48, which is 0x30; the trace below writes that same pair
  // in hex.
  EXPECT_EQ(stack->Link().ReadByte(), 48);
  stack->Link().ClosePort();
  std::ifstream trace(tracePath);
  std::stringstream text;
  text << trace.rdbuf();
  // One line per byte: "> " for a byte written, "< " for a byte read, two hex digits each.
  EXPECT_EQ(text.str(), "> 07\n< 30\n");
  std::remove(tracePath.c_str());
}

TEST(LinkStack, ABadProfileOrTraceFileStopsTheStart) {
  const std::string profilePath = ::testing::TempDir() + "bad_board.profile";
  std::ofstream(profilePath) << "signature = TVX\nstatus = many\n";
  ProgramOptions options;
  options.virtualBoard = true;
  options.virtualBoardProfile = profilePath;
  testing::ManualTimers timers;
  std::string error;
  EXPECT_FALSE(LinkStack::Create(options, timers, error));
  EXPECT_EQ(error, profilePath + ": line 2: bad value 'many' for status");

  ProgramOptions tracing;
  // An unwritable trace path fails the start even without a virtual board.
  tracing.tracePath = "/nonexistent-folder/trace.txt";
  EXPECT_FALSE(LinkStack::Create(tracing, timers, error));
  EXPECT_EQ(error, "cannot write the trace file /nonexistent-folder/trace.txt");
  std::remove(profilePath.c_str());
}

}  // namespace
}  // namespace tolva::host
