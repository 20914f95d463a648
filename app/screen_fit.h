#pragma once

// Keeping the window on its screen: the window is sized to its drawings, and
// where that size does not fit the screen's free area (a small laptop screen,
// a high scaling factor) it is capped to that area, frame and title bar
// included; the drawing pages then scroll.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tolva::app {

// The frame the window system puts around the window: the real one once the
// window has been shown, else an allowance for a title bar and borders.
QMargins ExpectedFrameMargins(const QWidget& window);

// `wanted`, made no larger than what fits in `available` with `frame` around it.
QSize CappedClientSize(QSize wanted, const QRect& available, const QMargins& frame);

// Where the frame's top-left goes so the window sits centred in `available`;
// a window larger than the area keeps its title bar on it.
QPoint CentredFramePosition(QSize client, const QRect& available, const QMargins& frame);

// The free area of the screen the window is on (or the primary screen).
QRect AvailableArea(const QWidget& window);

// Centres the window on its screen's free area.
void CentreOnScreen(QWidget& window);

// Once the window system has framed a shown window, centres it again with
// its real frame: window managers place a new window as they like, and X11
// tells the frame's size only after the window is mapped, so a window
// centred before could have its title bar above the screen's edge. False
// while the frame is not known yet.
bool CentreFramedWindow(QWidget& window);

}  // namespace tolva::app
