/*
 * Gathers the user's answers for the guided check. A detached thread reads standard input one
 * character at a time into a shared queue of lines. On the caller's thread, NextBefore takes lines
 * from that queue while running due timers and watching for signals. The two sides meet only in
 * Shared, under its mutex, and the condition variable wakes the waiter.
 */
#include "cli/check_input.h"

#include "cli/interrupts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tolva::cli {

namespace {

// The input is looked at every 20 ms at the least, so a signal is not missed for long.
constexpr auto kWaitSlice = std::chrono::milliseconds(20);

}  // namespace

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // Example: "  4.98\t" gives first 2 and last non-blank 5, so 4 characters, "4.98", are kept.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

TerminalLines::TerminalLines() {
  // The reader blocks in its own thread and is left behind when the program ends.
  std::thread([shared = shared_] { Read(*shared); }).detach();
}

bool TerminalLines::Interactive() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(fileno(stdin)) != 0;
#endif
}

void TerminalLines::Read(Shared& shared) {
  Answer line{Status::kLine, {}, false};
  for (;;) {
    const int c = std::fgetc(stdin);
    if (c == EOF || c == '\n') {
      // At end of input, a last line without a newline is kept only if it has text or overflowed;
      // an empty tail adds nothing.
      const bool partial = c == EOF && (!line.text.empty() || line.tooLong);
      if (c == '\n' || partial) {
        // A carriage return before the newline is dropped, so CRLF lines read the same as LF
        // lines.
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        const std::lock_guard lock(shared.mutex);
        shared.lines.push_back(std::move(line));
        line = Answer{Status::kLine, {}, false};
      }
      if (c == EOF) break;
      shared.ready.notify_one();
      continue;
    }
    // Characters past kMaxLineLength are dropped and the line is flagged; Ask and AskMeter refuse
    // a flagged line as a value.
    if (line.text.size() < kMaxLineLength) {
      line.text += static_cast<char>(c);
    } else {
      line.tooLong = true;
    }
  }
  const std::lock_guard lock(shared.mutex);
  shared.ended = true;
  shared.ready.notify_one();
}

TerminalLines::Answer TerminalLines::Next(host::LoopTimers& timers) {
  // The largest time point means the deadline check in NextBefore never returns nullopt.
  return *NextBefore(timers, host::LoopTimers::Clock::time_point::max());
}

std::optional<TerminalLines::Answer> TerminalLines::NextBefore(
    host::LoopTimers& timers, host::LoopTimers::Clock::time_point until) {
  for (;;) {
    timers.RunDue();
    // A signal is checked before the queue, so it wins over lines already typed.
    if (Interrupts::ExitStatusWhileHolding() != 0) return Answer{Status::kInterrupted, {}, false};
    std::unique_lock lock(shared_->mutex);
    if (!shared_->lines.empty()) {
      Answer line = std::move(shared_->lines.front());
      shared_->lines.pop_front();
      return line;
    }
    // Queued lines are all handed out before the end of input is reported.
    if (shared_->ended) return Answer{Status::kEnded, {}, false};
    const auto now = host::LoopTimers::Clock::now();
    if (now >= until) return std::nullopt;
    // The wait ends at the earliest of the deadline, the next timer and kWaitSlice, so a signal is
    // seen within 20 ms even if nothing wakes the wait.
    shared_->ready.wait_until(lock, std::min({until, timers.NextDue(), now + kWaitSlice}));
  }
}

}  // namespace tolva::cli
