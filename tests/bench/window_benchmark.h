#pragma once

// What the benchmarks of the shown window share: counting its paints, and a
// main that runs the benchmarks in a Qt application, on the offscreen
// platform when there is no display.

#include <QEvent>
#include <QObject>

namespace tolva::testing {

// Counts the paint events of the window and its controls, once installed
// on the application.
class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;
};

}  // namespace tolva::testing
