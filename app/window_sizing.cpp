// Fitting the window to the drawings of the board.

#include <QApplication>
#include <QLabel>

#include "app/drawing_view.h"
#include "app/main_window.h"
#include "app/screen_fit.h"
#include "ui_main_window.h"

namespace tolva::app {

namespace {

constexpr QSize kDesignedClientSize(773, 566);

// The larger of the two differences, taken as it is: zero or negative too.
int LargerDifference(int first, int second) {
  return first > second ? first : second;
}

// Every page of the page control has the same client area. The window is laid
// out once off screen so that area has its real size before the window shows.
QSize LaidOutPageClientSize(QMainWindow& window, QWidget& page) {
  const bool offScreen = window.testAttribute(Qt::WA_DontShowOnScreen);
  window.setAttribute(Qt::WA_DontShowOnScreen, true);
  window.show();
  const QSize client = page.contentsRect().size();
  window.hide();
  window.setAttribute(Qt::WA_DontShowOnScreen, offScreen);
  return client;
}

}  // namespace

void TfTolvaDuzere::SizeToDrawings() {
  setFixedSize(kDesignedClientSize);
  ui->TolvaPageControl->setCurrentWidget(ui->TabSheetSch);
  const QSize schPage = LaidOutPageClientSize(*this, *ui->TabSheetSch);
  ui->TolvaPageControl->setCurrentWidget(ui->TabSheetPcb);
  const QSize pcbPage = LaidOutPageClientSize(*this, *ui->TabSheetPcb);
  const QSize sch = drawingSch_->LogicalSize();
  const QSize pcb = drawingPcb_->LogicalSize();
  const int grow =
      LargerDifference(sch.height() - schPage.height(), pcb.height() - pcbPage.height());
  const int widen = LargerDifference(sch.width() - schPage.width(), pcb.width() - pcbPage.width());
  const QSize wanted(width() + widen, height() + grow);
  const QRect available = AvailableArea(*this);
  setFixedSize(available.isEmpty()
                   ? wanted
                   : CappedClientSize(wanted, available, ExpectedFrameMargins(*this)));
}

}  // namespace tolva::app
