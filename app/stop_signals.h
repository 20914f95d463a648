#pragma once

// The signals that ask the window program to end (SIGINT, SIGTERM, SIGHUP)
// are turned into a call on the program's own event loop, so the board can
// be left idle before it goes: a handler itself may do almost nothing. The
// handler only writes the signal's number into a pipe that the loop watches.
// On Windows the window program has no such signals (closing and the
// session's end reach it as window events): there this does nothing.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tolva::app {

class StopSignals final : public QObject {
 public:
  // `stop` is called on the event loop with the exit status the signal asks
  // for: 130 (SIGINT), 143 (SIGTERM) or 129 (SIGHUP).
  explicit StopSignals(std::function<void(int status)> stop);
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void Deliver();

  std::function<void(int)> stop_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tolva::app
