// The two drawing pages: each drawing sits centred in a scroll area, which
// shows scroll bars only when the page is smaller than the drawing (a
// window capped to a small screen).

#include <QLabel>
#include <QLayout>
#include <QScrollArea>

#include "app/main_window.h"
#include "ui_main_window.h"

namespace tolva::app {

namespace {

QScrollArea* ScrollAround(QLabel& image, const char* name) {
  QWidget* page = image.parentWidget();
  auto* area = new QScrollArea(page);
  area->setObjectName(QString::fromLatin1(name));
  area->setFrameShape(QFrame::NoFrame);
  area->setAlignment(Qt::AlignCenter);
  area->setWidgetResizable(true);
  area->setBackgroundRole(QPalette::Window);
  delete page->layout()->replaceWidget(&image, area);
  // The picture's size is the least the drawing takes: below it, the page scrolls.
  image.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  area->setWidget(&image);
  return area;
}

}  // namespace

void TfTolvaDuzere::BuildDrawingPages() {
  ScrollAround(*ui->TolvaImageSch, "TolvaScrollSch");
  ScrollAround(*ui->TolvaImagePcb, "TolvaScrollPcb");
}

}  // namespace tolva::app
