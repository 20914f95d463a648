// Where the options may stand on a command line: before, after and between a
// command's words, with a command's own options left to the command.

#include <gtest/gtest.h>

#include "host/program_options.h"

namespace tolva::host {
namespace {

using Words = std::vector<std::string>;

// Each case moves the program's own options (--virtual-board, and --trace with its path, as one
// word or two) to another place. The parse must take them all out and leave the command's words in
// their order. runOptions names the options that the command owns.
TEST(ProgramOptions, OptionsAnywhereLeaveTheCommandItsWordsInOrder) {
  const Words runOptions{"--port", "--seconds"};
  struct Case {
    const char* what;
    Words args;
    Words arguments;
  };
  const Words wanted{"run", "pin", "D2/X2", "pulse"};
  // An owned option written as --port=USB comes back split into two words. An owned option before
  // the command stays where it was. The "--" itself is dropped, and every word after it belongs to
  // the command, even one spelled like an option.
  for (const Case& c : {
           Case{"before",
                {"--virtual-board", "--trace", "t.txt", "run", "pin", "D2/X2", "pulse"},
                wanted},
           Case{"after",
                {"run", "pin", "D2/X2", "pulse", "--trace", "t.txt", "--virtual-board"},
                wanted},
           Case{"between",
                {"run", "pin", "--trace=t.txt", "D2/X2", "--virtual-board", "pulse"},
                wanted},
           Case{
               "a command's options keep their values",
               {"run", "--port=USB", "x1", "--virtual-board", "--seconds", "2", "--trace", "t.txt"},
               {"run", "--port", "USB", "x1", "--seconds", "2"}},
           Case{"the command's option before the command",
                {"--seconds", "1", "--virtual-board", "run", "x1", "--trace", "t.txt"},
                {"--seconds", "1", "run", "x1"}},
           Case{"after -- nothing is an option",
                {"run", "--trace", "t.txt", "--virtual-board", "--", "--trace", "-x"},
                {"run", "--trace", "-x"}},
       }) {
    SCOPED_TRACE(c.what);
    // Passing true lets options stand after the command's first word; the test for an unknown
    // option shows what false does.
    const auto options = ParseProgramOptions(c.args, true, runOptions);
    EXPECT_EQ(options.error, "");
    EXPECT_TRUE(options.virtualBoard);
    EXPECT_EQ(options.tracePath, "t.txt");
    EXPECT_EQ(options.arguments, c.arguments);
  }
}

// The owned option at the end has no value, yet the parse reports no error and passes it on
// unchanged.
TEST(ProgramOptions, ACommandOptionWithoutItsValueIsLeftForTheCommandToRefuse) {
  const auto options = ParseProgramOptions({"run", "x1", "--port"}, true, {"--port"});
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.arguments, (Words{"run", "x1", "--port"}));
}

// With options allowed after the command, a "--" word that neither the program nor the command
// owns is an error, and the message names it.
TEST(ProgramOptions, AnUnknownOptionAfterTheCommandIsRefused) {
  EXPECT_EQ(ParseProgramOptions({"scan", "--frob"}, true, {"--port"}).error,
            "unknown option --frob");
  // Without options anywhere the same word is the command's.
  EXPECT_EQ(ParseProgramOptions({"scan", "--frob"}, false).arguments, (Words{"scan", "--frob"}));
}

}  // namespace
}  // namespace tolva::host
