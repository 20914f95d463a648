/*
 * Runs the link's periodic ticks on QTimers owned by id; ids count up from 1, never reused.
 */
#include "app/qt_timer_service.h"

#include <QTimer>

namespace tolva::app {

QtTimerService::~QtTimerService() {
  for (auto& [id, timer] : timers_) delete timer;
}

link::TimerService::TimerId QtTimerService::StartPeriodic(std::uint32_t periodMs,
                                                          std::function<void()> tick) {
  auto* timer = new QTimer();
  timer->setInterval(static_cast<int>(periodMs));
  // The timer is the connection's context, so deleting it also drops the tick.
  QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
  timer->start();
  timers_[++lastId_] = timer;
  return lastId_;
}

void QtTimerService::Stop(TimerId id) {
  auto it = timers_.find(id);
  // An unknown or already stopped id is ignored.
  if (it == timers_.end()) return;
  delete it->second;
  timers_.erase(it);
}

}  // namespace tolva::app
