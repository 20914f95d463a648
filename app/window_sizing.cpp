// Fitting the window to the drawings of the board.

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "app/drawing_view.h"
#include "app/instruction_browser.h"
#include "app/main_window.h"
#include "app/screen_fit.h"
#include "ui_main_window.h"

namespace tolva::app {

namespace {

// The larger of the two differences, taken as it is: zero or negative too.
int LargerDifference(int first, int second) {
  return first > second ? first : second;
}

}  // namespace

// Runs as the window is first shown, once its layout has placed every
// control and before anything reaches the screen: the pages then have their
// real client area, with no extra layout pass. Every page of the page
// control has the same client area.
void TfTolvaDuzere::SizeToDrawings() {
  const QSize page = ui->TolvaPageControl->currentWidget()->contentsRect().size();
  const QSize sch = drawingSch_->LogicalSize();
  const QSize pcb = drawingPcb_->LogicalSize();
  const int grow = LargerDifference(sch.height() - page.height(), pcb.height() - page.height());
  const int widen = LargerDifference(sch.width() - page.width(), pcb.width() - page.width());
  const QSize wanted(width() + widen, height() + grow);
  const QRect available = AvailableArea(*this);
  setFixedSize(available.isEmpty()
                   ? wanted
                   : CappedClientSize(wanted, available, ExpectedFrameMargins(*this)));
}

void TfTolvaDuzere::showEvent(QShowEvent* event) {
  if (sizePending_) {
    sizePending_ = false;
    SizeToDrawings();
    CentreOnScreen(*this);  // centred on the desktop when first shown
    WatchForTheFrame();
  }
  QMainWindow::showEvent(event);
  // Every control has its final size now: the instructions are laid out once, here.
  ui->InfoText->ReleaseLayout();
}

// The window system frames the window some time after it is mapped, with
// no event of its own: the frame is looked for up to ten seconds (a busy
// desktop can take seconds), then the window is centred once more with it
// (see CentreFramedWindow). Nothing can have moved it meanwhile: until it
// is framed it has no title bar to drag.
void TfTolvaDuzere::WatchForTheFrame() {
  constexpr int kLooks = 200;  // every 50 ms: ten seconds
  frameWatch_ = new QTimer(this);
  frameWatch_->setInterval(50);
  connect(frameWatch_, &QTimer::timeout, this, [this, looks = 0]() mutable {
    if (CentreFramedWindow(*this) || ++looks == kLooks) {
      frameWatch_->deleteLater();
      frameWatch_ = nullptr;
    }
  });
  frameWatch_->start();
}

}  // namespace tolva::app
