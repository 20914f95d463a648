#include "cli/interrupts.h"

#include "cli/commands.h"

#include <atomic>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <optional>

#include "platform/posix/stop_signal_handlers.h"
#endif

namespace tolva::cli {

namespace {

std::atomic<int> exitStatus{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void Note(int status) {
  int none = 0;
  exitStatus.compare_exchange_strong(none, status);  // the first one counts
}

// A pipe whose reader has ended: a run that writes nothing while it holds
// a supply on notices it at once rather than at its next line.
bool PipeReaderGone(int fd);

}  // namespace

int Interrupts::ExitStatus() {
  // Checked here, from the run's own loop, where every wait looks.
  if (std::ferror(stdout) != 0 || std::ferror(stderr) != 0) Note(kExitClosedOutput);
  return exitStatus.load();
}

int Interrupts::ExitStatusWhileHolding() {
  if (PipeReaderGone(1) || PipeReaderGone(2)) Note(kExitClosedOutput);
  return ExitStatus();
}

#ifdef _WIN32

namespace {

HANDLE doneEvent = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      Note(130);
      return TRUE;
    case CTRL_BREAK_EVENT:
      Note(143);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the program once this returns (or after 5 s): the
      // run gets the time to send the idle command first.
      Note(129);
      if (doneEvent != nullptr) WaitForSingleObject(doneEvent, 4500);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

Interrupts::Interrupts() {
  doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

Interrupts::~Interrupts() {
  Done();
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

void Interrupts::Done() {
  if (doneEvent != nullptr) SetEvent(doneEvent);
}

void Interrupts::IgnoreBrokenPipes() {}  // no SIGPIPE: a write to a closed pipe fails

namespace {

bool PipeReaderGone(int) {
  return false;  // seen at the next write
}

}  // namespace

#else

namespace {

std::optional<platform::StopSignalHandlers> handlers;  // while an Interrupts object lives

extern "C" void OnSignal(int signal) {
  Note(128 + signal);
}

}  // namespace

Interrupts::Interrupts() {
  handlers.emplace(OnSignal);
}

Interrupts::~Interrupts() {
  handlers.reset();
}

void Interrupts::Done() {}

void Interrupts::IgnoreBrokenPipes() {
  signal(SIGPIPE, SIG_IGN);
}

namespace {

// The writing end of a pipe reports an error once no reader is left.
bool PipeReaderGone(int fd) {
  struct stat facts {};
  if (fstat(fd, &facts) != 0 || !S_ISFIFO(facts.st_mode)) return false;
  pollfd end{fd, 0, 0};
  return poll(&end, 1, 0) == 1 && (end.revents & (POLLERR | POLLHUP)) != 0;
}

}  // namespace

#endif

}  // namespace tolva::cli
