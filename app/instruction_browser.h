#pragma once

// The instruction pane: a text browser that can hold back laying out its
// document while the window is first shown. Showing the window resizes the
// pane several times on its way to its final size (its size before any
// layout ran, then the size its page gives it, then that of its viewport),
// and a text browser lays out its whole document again at each of them:
// at start-up that cost more than building the rest of the window. Held,
// the pane notes that it was resized and lays the document out once, at the
// size it has when released.

#include <QTextBrowser>

namespace tolva::app {

class InstructionBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit InstructionBrowser(QWidget* parent = nullptr);

  void HoldLayout();
  // Lays the document out at the pane's present size if it was resized while held.
  void ReleaseLayout();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool held_ = false;
  bool resizedWhileHeld_ = false;
};

}  // namespace tolva::app
