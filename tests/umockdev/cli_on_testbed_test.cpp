// tolva-duzere-cli in a process of its own, as a user runs it on a machine
// whose bus holds an emulated board: its udev, libusb and usbdevfs calls
// reach the test bed and the board's handler in this process.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "emulated_board.h"
#include "usb_testbed.h"

namespace tolva::testing {
namespace {

struct CliResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

CliResult RunCli(const std::string& arguments) {
  CliResult result;
  const std::string command = std::string(TOLVA_CLI) + " " + arguments + " 2>&1 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) result.output += chunk;
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

TEST(CliOnTestbed, ScansIdentifiesAndRunsATest) {
  ASSERT_TRUE(UsbTestbed::Preloaded()) << "run under umockdev-wrapper";
  EmulatedBoard board(MicrochipBoardFacts());
  UsbTestbed bed;
  bed.Plug(board.Device());

  const CliResult scan = RunCli("scan");
  EXPECT_EQ(scan.status, 0);
  EXPECT_EQ(scan.output,
            "USB=\\\\?\\usb#vid_04d8&pid_fe6b#A001#{58d07210-27c1-11dd-bd0b-0800200c9a66}\n");

  const CliResult identify = RunCli("identify");
  EXPECT_EQ(identify.status, 0);
  EXPECT_EQ(identify.output,
            "result: 4\nstatus: подключен\nmodel: Norvalis-Tolva версия 1.2.3, зарузчик 2.1\n");
  EXPECT_EQ(board.Received(), (std::vector<std::uint8_t>{0x00, 0x01, 0x07, 0x05}));

  board.ClearLog();
  const CliResult run = RunCli("run vcc 4.75 --seconds 0");
  EXPECT_EQ(run.status, 0) << run.output;
  // Identified, reset, the supply set to 4.75 V, and idle again at the end.
  EXPECT_EQ(board.Received(),
            (std::vector<std::uint8_t>{0x00, 0x01, 0x07, 0x05, 0x04, 0x14, 0x6A, 0xF0, 0x04}));
  EXPECT_EQ(board.WithBoard([](sim::VirtualBoard& v) { return v.VccCode(); }), 0) << "left idle";
  EXPECT_FALSE(bed.NodeOpen(board.Device()));
}

}  // namespace
}  // namespace tolva::testing
