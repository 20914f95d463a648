#include "app/steady_period.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace tolva::app {

SteadyPeriod::SteadyPeriod(QTimer& timer) : timer_(timer), periodMs_(timer.interval()) {}

void SteadyPeriod::Start() {
  timer_.setInterval(periodMs_);
  timer_.start();
  clock_.start();
  ticks_ = 0;
}

void SteadyPeriod::Stop() {
  timer_.stop();
  timer_.setInterval(periodMs_);
}

void SteadyPeriod::Tick() {
  if (!timer_.isActive() || !clock_.isValid()) return;
  ++ticks_;
  const double dueMs = static_cast<double>(periodMs_) * static_cast<double>(ticks_ + 1);
  const double elapsedMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
  // Within half a period of the nominal one: a tick that came very late is
  // made up over the next few, never by a burst of short periods.
  const int next = std::clamp(static_cast<int>(std::lround(dueMs - elapsedMs)),
                              periodMs_ - periodMs_ / 2, periodMs_ + periodMs_ / 2);
  if (next != timer_.interval()) timer_.setInterval(next);  // restarts it from now
}

}  // namespace tolva::app
