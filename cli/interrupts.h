#pragma once

// An interrupted command-line run leaves the board idle. While an
// Interrupts object lives, SIGINT, SIGTERM and SIGHUP (on Windows a
// console Ctrl-C, Ctrl-Break or close event) no longer end the program at
// once: they are noted, and the run stops the test, disconnects and exits
// with the status the signal asks for. Standard output or error that can
// no longer be written (the reader of a pipe ended) stops a run the same
// way, with the status of SIGPIPE; SIGPIPE itself never ends the program.

namespace tolva::cli {

class Interrupts {
 public:
  Interrupts();
  ~Interrupts();
  Interrupts(const Interrupts&) = delete;
  Interrupts& operator=(const Interrupts&) = delete;

  // 0 while nothing interrupted the run; then 130 (SIGINT, Ctrl-C),
  // 143 (SIGTERM, Ctrl-Break), 129 (SIGHUP, the console closed) or 141
  // (a write to standard output or error failed). The first one counts.
  static int ExitStatus();
  // ExitStatus, for a run that holds the board and waits: a pipe whose
  // reader has gone counts as a failed write at once, even while the run
  // writes nothing. (Once a command is done, a reader that left after
  // taking all of its output is no failure.)
  static int ExitStatusWhileHolding();
  // Ignores SIGPIPE for the whole program, so that a closed pipe is a
  // failed write the program sees, never its end.
  static void IgnoreBrokenPipes();
  // The board is left idle and disconnected: on Windows a close event's
  // handler may now return (the system ends the program when it does).
  void Done();
};

}  // namespace tolva::cli
