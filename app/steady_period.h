#pragma once

// A periodic timer kept on its schedule.

#include <QElapsedTimer>
#include <cstdint>

class QTimer;

namespace tolva::app {

// Qt counts each period of a timer from about the moment the previous one was
// handled, so late wake-ups add up: at 10 ms a plain precise timer ticks 92 to
// 99 times a second on Linux instead of 100. After each tick this shortens or
// lengthens the next period by whole milliseconds, so that tick k comes at
// k periods after the start, on average.
class SteadyPeriod {
 public:
  explicit SteadyPeriod(QTimer& timer);

  void Start();  // starts the timer at its nominal period
  void Stop();   // stops it and gives it back its nominal period
  void Tick();   // at each timeout, before its work

 private:
  QTimer& timer_;
  int periodMs_;
  QElapsedTimer clock_;
  std::int64_t ticks_ = 0;
};

}  // namespace tolva::app
