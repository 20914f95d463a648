/*
 * Fits a top-level window to its screen's free area. The client size is capped so that it fits
 * with its frame around it, and the framed window is then centred with its top-left kept inside
 * the area. The frame is estimated before the window is shown, and CentreFramedWindow repeats the
 * centring once the real frame is known.
 */
#include "app/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tolva::app {

namespace {

// Borders of a usual window decoration, on top of the style's title bar.
constexpr int kBorderAllowance = 8;

}  // namespace

QMargins ExpectedFrameMargins(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle(); handle != nullptr && handle->isVisible()) {
    return handle->frameMargins();
  }
  // Before the window is shown there is no real frame, so the style's title-bar height plus the
  // allowance stands in: a title of 20 gives margins 8, 28, 8, 8.
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {kBorderAllowance, title + kBorderAllowance, kBorderAllowance, kBorderAllowance};
}

QSize CappedClientSize(QSize wanted, const QRect& available, const QMargins& frame) {
  const QSize room = available.size().shrunkBy(frame);
  // A frame larger than the area would leave no room, so at least 1x1 is kept and the window never
  // gets an empty size.
  return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

QPoint CentredFramePosition(QSize client, const QRect& available, const QMargins& frame) {
  const QSize outer = client.grownBy(frame);
  const int x = available.left() + (available.width() - outer.width()) / 2;
  const int y = available.top() + (available.height() - outer.height()) / 2;
  // Clamping keeps the title bar on the area: an outer height of 900 in an area 800 tall at top 0
  // gives y = -50, which becomes 0.
  return {std::max(x, available.left()), std::max(y, available.top())};
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void CentreOnScreen(QWidget& window) {
  const QRect available = AvailableArea(window);
  if (available.isEmpty()) return;
  window.move(CentredFramePosition(window.size(), available, ExpectedFrameMargins(window)));
}

bool CentreFramedWindow(QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || !handle->isVisible() || handle->frameMargins().isNull()) return false;
  CentreOnScreen(window);
  return true;
}

}  // namespace tolva::app
