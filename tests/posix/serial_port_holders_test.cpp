// Whether another program uses a serial port: found through the open files
// of the processes and through UUCP lock files, in made-up folders that
// stand for /proc and /run/lock.

#include "platform/posix/serial_port_holders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tolva::platform {
namespace {

namespace fs = std::filesystem;

// A process that has ended, so its number names no one.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(SerialPortHolders, SeesOpenFilesAndLiveLocks) {
  // /dev/null stands for the port: a character device every machine has.
  const std::string port = "/dev/null";
  struct Case {
    const char* name;
    std::string process;  // a process (a number) with the port open, or none
    std::string lock;     // what the port's lock file holds, or no file
    bool held;
  };
  const Case cases[] = {
      {"nobody", "", "", false},
      {"another process has it open", "4242", "", true},
      {"only this process has it open", std::to_string(getpid()), "", false},
      {"a lock by a living process", "", "     " + std::to_string(getppid()) + "\n", true},
      {"a stale lock", "", std::to_string(EndedProcess()) + "\n", false},
      {"a lock of this process", "", std::to_string(getpid()) + "\n", false},
      {"a lock without a number", "", "garbage\n", false},
      {"an empty lock", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = fs::path(::testing::TempDir()) / "holders";
    fs::remove_all(root);
    fs::create_directories(root / "proc" / "1" / "fd");
    fs::create_directories(root / "lock");
    fs::create_symlink("/dev/zero", root / "proc" / "1" / "fd" / "3");  // another device
    if (!c.process.empty()) {
      fs::create_directories(root / "proc" / c.process / "fd");
      fs::create_symlink(port, root / "proc" / c.process / "fd" / "5");
    }
    if (!c.lock.empty() || std::string(c.name) == "an empty lock") {
      std::ofstream(root / "lock" / "LCK..null") << c.lock;
    }
    const HolderSearch where{(root / "proc").string(), {(root / "lock").string()}};
    EXPECT_EQ(HeldByAnotherProgram(port, where), c.held);
  }
}

TEST(SerialPortHolders, APortThatIsNoDeviceIsNotHeld) {
  const fs::path root = fs::path(::testing::TempDir()) / "holders-none";
  fs::create_directories(root / "proc" / "7" / "fd");
  EXPECT_FALSE(HeldByAnotherProgram((root / "missing").string(), {(root / "proc").string(), {}}));
}

}  // namespace
}  // namespace tolva::platform
