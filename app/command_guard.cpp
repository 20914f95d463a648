/*
 * Refuses user input to one window while commands run. Begin and End count nesting: the first
 * Begin installs an application-wide event filter and asks the clock to raise a busy cursor after
 * a long wait, and the last End undoes both. The filter swallows input events only when their
 * target belongs to the window.
 */
#include "app/command_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/long_wait_clock.h"

namespace tolva::app {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

CommandGuard::CommandGuard(QWidget& window, platform::LongWaitClock* clock)
    : QObject(&window), window_(window), clock_(clock) {}

CommandGuard::~CommandGuard() {
  if (depth_ > 0 && clock_ != nullptr) clock_->Unwatch();
}

void CommandGuard::Begin() {
  // Only the outermost Begin installs the filter and starts watching the clock.
  if (depth_++ > 0) return;
  qApp->installEventFilter(this);
  if (clock_ != nullptr) clock_->Watch([this] { busy_ = std::make_unique<BusyCursor>(); });
}

void CommandGuard::End() {
  // An End without a matching Begin is ignored, so the depth never goes below zero.
  if (depth_ == 0 || --depth_ > 0) return;
  if (clock_ != nullptr) clock_->Unwatch();
  busy_.reset();
  qApp->removeEventFilter(this);
}

bool CommandGuard::eventFilter(QObject* watched, QEvent* event) {
  // Returning true drops the event; every other event reaches its target.
  return depth_ > 0 && IsUserInput(event->type()) && AimsAtWindow(watched);
}

// The window, its controls, its actions and its drop-downs; not a dialog
// of its own, such as a message box shown meanwhile.
bool CommandGuard::AimsAtWindow(QObject* target) const {
  for (QObject* object = target; object != nullptr; object = object->parent()) {
    if (object == &window_) return true;
    const auto* widget = qobject_cast<const QWidget*>(object);
    // Drop-down popups are top-level widgets too, so the walk passes through them to the widget
    // that owns them.
    if (widget != nullptr && widget->isWindow() && widget->windowType() != Qt::Popup) return false;
  }
  return false;
}

}  // namespace tolva::app
