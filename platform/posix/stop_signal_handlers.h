#pragma once

// SIGINT, SIGTERM and SIGHUP, the signals that ask a program to end, taken
// by one handler while an object of this class lives; the actions before
// come back with its end. A program started with SIGINT or SIGHUP ignored
// (under nohup, in the background of a script) keeps them ignored, as
// programs do; SIGTERM is always taken.

#include <signal.h>

namespace tolva::platform {

class StopSignalHandlers {
 public:
  // `handler` runs in signal context: it may only do what is safe there.
  explicit StopSignalHandlers(void (*handler)(int signal));
  ~StopSignalHandlers();
  StopSignalHandlers(const StopSignalHandlers&) = delete;
  StopSignalHandlers& operator=(const StopSignalHandlers&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction previous_[3] = {};
  bool installed_[3] = {};
};

}  // namespace tolva::platform
