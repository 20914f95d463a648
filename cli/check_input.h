#pragma once

// The user's answers during a guided check: lines from standard input,
// read in a thread of their own so that the link's timers keep running
// while the program waits, and the stop signals (Ctrl-C and the like),
// which end the wait at once so the board can be returned to idle.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/loop_timers.h"

namespace tolva::cli {

// Lines longer than this are refused whole, so a stream without line ends
// cannot fill the memory.
inline constexpr std::size_t kMaxLineLength = 256;

// The line without the spaces and tabs around it.
std::string Trimmed(const std::string& text);

class TerminalLines {
 public:
  enum class Status { kLine, kEnded, kInterrupted };
  struct Answer {
    Status status = Status::kEnded;
    std::string text;
    bool tooLong = false;
  };

  TerminalLines();
  // Waits for the next line, running the timers that fall due meanwhile.
  Answer Next(host::LoopTimers& timers);
  // The same, giving up at `until` with nothing.
  std::optional<Answer> NextBefore(host::LoopTimers& timers,
                                   host::LoopTimers::Clock::time_point until);
  // True when standard input is a terminal, where the user's typing shows.
  static bool Interactive();

 private:
  // Shared with the reader thread, which may outlive this object.
  struct Shared {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Answer> lines;
    bool ended = false;
  };
  static void Read(Shared& shared);

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace tolva::cli
