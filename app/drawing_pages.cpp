// The two drawing pages: each drawing sits centred in a scroll area, which
// shows scroll bars only when the page is smaller than the drawing (a
// window capped to a small screen, a zoomed drawing). The chosen test's
// points are marked on both.

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>

#include "app/drawing_view.h"
#include "app/language_module.h"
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

// A picture the language module puts in place of the drawing, if any.
QPixmap ModulePicture(QPixmap given, const char* builtIn) {
  if (!given.isNull()) return given;
  const QString name = QString::fromLatin1(builtIn);
  const QString replaced = LayoutResource(name);
  return replaced == name ? QPixmap() : QPixmap(replaced);
}

}  // namespace

void TfTolvaDuzere::BuildDrawingPages() {
  QScrollArea* sch = ScrollAround(*ui->TolvaImageSch, "TolvaScrollSch");
  QScrollArea* pcb = ScrollAround(*ui->TolvaImagePcb, "TolvaScrollPcb");
  drawingSch_ = new DrawingView(*ui->TolvaImageSch, *sch,
                                LayoutResource(QStringLiteral(":/drawings/schematic.svg")),
                                ModulePicture(services_.schematic, ":/drawings/schematic.png"));
  drawingPcb_ = new DrawingView(*ui->TolvaImagePcb, *pcb,
                                LayoutResource(QStringLiteral(":/drawings/assembly.svg")),
                                ModulePicture(services_.assembly, ":/drawings/assembly.png"));
  drawingSch_->setObjectName(QStringLiteral("DrawingSch"));
  drawingPcb_->setObjectName(QStringLiteral("DrawingPcb"));
  testPoints_ = TestPointMap::Load(services_.documentsRoot + QStringLiteral("/test_points.txt"));
  BindZoomKeys();
}

// Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the drawing page in view; they
// are enabled only while one is.
void TfTolvaDuzere::BindZoomKeys() {
  struct ZoomKey {
    const char* name;
    QList<QKeySequence> keys;
    void (DrawingView::*zoom)();
  };
  const ZoomKey zoomKeys[] = {
      {"ActionZoomIn",
       {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))},
       &DrawingView::ZoomIn},
      {"ActionZoomOut", {QKeySequence(QStringLiteral("Ctrl+-"))}, &DrawingView::ZoomOut},
      {"ActionZoomReset", {QKeySequence(QStringLiteral("Ctrl+0"))}, &DrawingView::ZoomReset},
  };
  QList<QAction*> actions;
  for (const ZoomKey& key : zoomKeys) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(key.name));
    action->setShortcuts(key.keys);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, zoom = key.zoom] {
      if (DrawingView* view = DrawingInView()) (view->*zoom)();
    });
    addAction(action);
    actions << action;
  }
  connect(ui->TolvaPageControl, &QTabWidget::currentChanged, this, [this, actions] {
    for (QAction* action : actions) action->setEnabled(DrawingInView() != nullptr);
  });
}

DrawingView* TfTolvaDuzere::DrawingInView() const {
  QWidget* page = ui->TolvaPageControl->currentWidget();
  if (page == ui->TabSheetSch) return drawingSch_;
  if (page == ui->TabSheetPcb) return drawingPcb_;
  return nullptr;
}

// The marks of the chosen or running test's instruction document; none
// while no test is chosen. (A running test keeps its page, not its list row.)
void TfTolvaDuzere::ShowTestPoints() {
  MarkTestPoints(FState >= csTestSelected ? ActiveTestPage() : -1);
}

// The test points and pins of test page `test` marked on both drawings; -1: none.
void TfTolvaDuzere::MarkTestPoints(int test) {
  const QStringList marks =
      test < 0 ? QStringList() : testPoints_.Marks(QString::asprintf("TEST_%2.2d", test + 1));
  drawingSch_->SetMarks(marks);
  drawingPcb_->SetMarks(marks);
}

}  // namespace tolva::app
