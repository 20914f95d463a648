#pragma once

// The link's periodic timers as QTimers of the window's thread.

#include <QObject>
#include <map>

#include "link/timer_service.h"

class QTimer;

namespace tolva::app {

class QtTimerService final : public link::TimerService {
 public:
  ~QtTimerService() override;
  TimerId StartPeriodic(std::uint32_t periodMs, std::function<void()> tick) override;
  void Stop(TimerId id) override;

 private:
  std::map<TimerId, QTimer*> timers_;
  TimerId lastId_ = 0;
};

}  // namespace tolva::app
