#pragma once

// While a command is sent to the board, or a poll waits for its reply, the
// window takes no input from the user: mouse buttons, keys, the wheel and
// shortcuts aimed at it are refused by a filter on the application. No
// control changes its enabled state for it, so nothing repaints, focus
// stays where it is and an open drop-down stays open. The busy cursor shows
// only once the exchange has waited long, as the link's clock tells; a
// quick exchange (every 10 ms in pulse mode) leaves the cursor alone.

#include <QObject>
#include <memory>

#include "app/busy_cursor.h"

class QWidget;

namespace tolva::platform {
class LongWaitClock;
}

namespace tolva::app {

class CommandGuard final : public QObject {
 public:
  // `clock` may be null: then no busy cursor is shown.
  CommandGuard(QWidget& window, platform::LongWaitClock* clock);
  ~CommandGuard() override;
  CommandGuard(const CommandGuard&) = delete;
  CommandGuard& operator=(const CommandGuard&) = delete;

  // Begin and End pair up and may nest; input returns with the last End.
  void Begin();
  void End();
  bool Refusing() const { return depth_ > 0; }

  // Begin and End around a scope, whatever leaves it.
  class Scope {
   public:
    explicit Scope(CommandGuard& guard) : guard_(guard) { guard_.Begin(); }
    ~Scope() { guard_.End(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CommandGuard& guard_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool AimsAtWindow(QObject* target) const;

  QWidget& window_;
  platform::LongWaitClock* clock_;
  int depth_ = 0;
  std::unique_ptr<BusyCursor> busy_;
};

}  // namespace tolva::app
