// The drawings on a screen at 200 %: rendered from their sources at the
// screen's pixel ratio when their page is first shown, zoomed with
// Ctrl+wheel and Ctrl+plus/minus/0, with the chosen test's points marked.

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

#include "app/drawing_view.h"
#include "app/test_point_map.h"
#include "window_bench.h"

using tolva::app::DrawingView;
using tolva::app::TfTolvaDuzere;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;
using tolva::testing::PictureOf;

namespace {

// The picture's size in the window's logical pixels.
QSize LogicalSizeOf(const QPixmap& picture) {
  // Divides the stored pixels by the ratio and rounds: a 2000×1300 picture at ratio 2.0 gives
  // 1000×650 logical pixels.
  return (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
}

// A window on the virtual board, shown and activated so that key clicks sent to it reach the
// focused page; each test builds its own and throws it away at the end.
struct Shown : Bench {
  Shown() {
    AttachVirtualBoard();
    window_ = &Open();
    window_->show();
    window_->activateWindow();
  }
  TfTolvaDuzere& W() { return *window_; }
  DrawingView& Sch() { return *Find<DrawingView>(*window_, "DrawingSch"); }
  DrawingView& Pcb() { return *Find<DrawingView>(*window_, "DrawingPcb"); }
  void ShowPage(const char* tab) {
    Find<QTabWidget>(*window_, "TolvaPageControl")->setCurrentWidget(Find<QWidget>(*window_, tab));
    // Handles the events queued by the page change before the caller inspects the page's drawing,
    // so a check made straight after ShowPage already sees what showing the page did.
    QCoreApplication::processEvents();
  }
  TfTolvaDuzere* window_ = nullptr;
};

// The colour of the marks' ring where it crosses the right of a mark.
bool RingShownAt(const QLabel& image, const QRectF& mark) {
  const QImage picture = PictureOf(image).toImage();
  const double ratio = picture.devicePixelRatio();
  // The ring is looked for 5 logical pixels beyond half the mark's larger side: a 10×6 mark
  // centred at (100, 50) is probed at (110, 50), which is (220, 100) in a picture at ratio 2.0.
  const double radius = std::max(mark.width(), mark.height()) / 2 + 5;
  const QPointF at = (mark.center() + QPointF(radius, 0)) * ratio;
  const QColor c = picture.pixelColor(at.toPoint());
  // Accepts a strong red with a middling green and little blue; any other colour, the drawing's
  // own included, counts as no ring.
  return c.red() > 200 && c.green() > 110 && c.green() < 210 && c.blue() < 110;
}

}  // namespace

class DrawingsTest : public QObject {
  Q_OBJECT

 private slots:
  void theScreenIsAt200Percent() {
    // The tests below expect twice the pixels, so they only hold when the primary screen reports a
    // ratio of 2.0.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
  }

  void drawingsAreDecodedWhenTheirPageIsFirstShown() {
    Shown bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.W()));
    QVERIFY(!bench.Sch().Decoded());
    QVERIFY(!bench.Pcb().Decoded());
    // The logical size is known before anything is decoded, so layout does not have to wait for
    // the drawing.
    QCOMPARE(bench.Sch().LogicalSize(), QSize(800, 520));  // read from the source's header
    QCOMPARE(bench.Pcb().LogicalSize(), QSize(800, 618));
    bench.ShowPage("TabSheetSch");
    // Showing one page decodes only that page's drawing; the PCB stays undecoded until its own
    // page is shown.
    QVERIFY(bench.Sch().Decoded());
    QVERIFY(!bench.Pcb().Decoded());
  }

  // Same logical sizes as at 100 %, twice the pixels.
  void drawingsAreCrispAtTheScreensPixelRatio() {
    Shown bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.W()));
    // The test page has the PCB drawing's logical size, so drawings at 200 % take the same room as
    // at 100 %.
    QCOMPARE(Find<QWidget>(bench.W(), "TabSheetTest")->size(), QSize(800, 618));
    for (const auto& [tab, image, size] :
         {std::tuple{"TabSheetSch", "TolvaImageSch", QSize(800, 520)},
          std::tuple{"TabSheetPcb", "TolvaImagePcb", QSize(800, 618)}}) {
      bench.ShowPage(tab);
      const QPixmap picture = PictureOf(*Find<QLabel>(bench.W(), image));
      QCOMPARE(picture.devicePixelRatio(), 2.0);
      // At ratio 2.0 the schematic's 800×520 becomes 1600×1040 device pixels.
      QCOMPARE(picture.size(), size * 2);
    }
  }

  void ctrlWheelAndCtrlKeysZoomTheDrawingInView() {
    Shown bench;
    QVERIFY(QTest::qWaitForWindowActive(&bench.W()));
    // Zoom keys act only on a drawing in view, so with the test page shown the schematic's zoom
    // stays at 1.0.
    QTest::keyClick(&bench.W(), Qt::Key_Plus, Qt::ControlModifier);  // the test page: nothing
    QCOMPARE(bench.Sch().Zoom(), 1.0);
    bench.ShowPage("TabSheetSch");
    auto* area = Find<QScrollArea>(bench.W(), "TolvaScrollSch");
    auto* image = Find<QLabel>(bench.W(), "TolvaImageSch");
    const QPointF at(area->viewport()->rect().center());
    QWheelEvent up(at, QPointF(area->viewport()->mapToGlobal(at.toPoint())), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &up);
    QCOMPARE(bench.Sch().Zoom(), 1.25);
    QCOMPARE(LogicalSizeOf(PictureOf(*image)), QSize(1000, 650));
    QCOMPARE(PictureOf(*image).devicePixelRatio(), 2.0);
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);  // larger than its page: it scrolls
    QTest::keyClick(&bench.W(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(bench.Sch().Zoom(), 1.5);
    QTest::keyClick(&bench.W(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&bench.W(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&bench.W(), Qt::Key_Minus, Qt::ControlModifier);
    // From 1.5, three steps of 0.25 down reach 0.75, below the unzoomed size.
    QCOMPARE(bench.Sch().Zoom(), 0.75);
    QTest::keyClick(&bench.W(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(bench.Sch().Zoom(), 1.0);
    QCOMPARE(LogicalSizeOf(PictureOf(*image)), QSize(800, 520));
    QCOMPARE(bench.Pcb().Zoom(), 1.0);  // the other drawing keeps its own zoom
  }

  void theChosenTestsPointsAreMarked() {
    Shown bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.W()));
    auto* sch = Find<QLabel>(bench.W(), "TolvaImageSch");
    auto* pcb = Find<QLabel>(bench.W(), "TolvaImagePcb");
    const QRectF tp11Sch = bench.Sch().MarkBounds(QStringLiteral("TP11"));
    const QRectF tp11Pcb = bench.Pcb().MarkBounds(QStringLiteral("TP11"));
    // Mark bounds come from the drawings themselves and are known before any board is connected or
    // test chosen.
    QVERIFY(!tp11Sch.isNull() && !tp11Pcb.isNull());
    QVERIFY(bench.Sch().Marks().isEmpty());  // no test chosen
    Action(bench.W(), "ActionConnect")->trigger();
    Find<QListWidget>(bench.W(), "TestListBox")->setCurrentRow(1);  // Vpp: TP11, TP9, TP10
    const QStringList vpp{QStringLiteral("TP11"), QStringLiteral("TP9"), QStringLiteral("TP10")};
    QCOMPARE(bench.Sch().Marks(), vpp);
    QCOMPARE(bench.Pcb().Marks(), vpp);
    bench.ShowPage("TabSheetSch");
    QVERIFY(RingShownAt(*sch, tp11Sch));
    bench.ShowPage("TabSheetPcb");
    // Each drawing is checked on its own page, since the ring is read from the picture shown in
    // that page's label.
    QVERIFY(RingShownAt(*pcb, tp11Pcb));
    Action(bench.W(), "ActionRun")->trigger();  // marked while the test runs too
    QCOMPARE(bench.Pcb().Marks(), vpp);
    QVERIFY(RingShownAt(*pcb, tp11Pcb));
    Action(bench.W(), "ActionStop")->trigger();
    Find<QListWidget>(bench.W(), "TestListBox")->setCurrentRow(5);  // X1: pin 9 of X2
    QCOMPARE(bench.Pcb().Marks(), QStringList{QStringLiteral("X2-9")});
    // Choosing another test replaces the marks instead of adding to them, so the TP11 ring is gone
    // from the picture.
    QVERIFY(!RingShownAt(*pcb, tp11Pcb));
    QVERIFY(RingShownAt(*pcb, bench.Pcb().MarkBounds(QStringLiteral("X2-9"))));
    Action(bench.W(), "ActionDisconnect")->trigger();  // the choice goes, and the marks with it
    QVERIFY(bench.Pcb().Marks().isEmpty());
    QVERIFY(!RingShownAt(*pcb, bench.Pcb().MarkBounds(QStringLiteral("X2-9"))));
  }

  // Every mark the list names is on both drawings, so no typo goes unseen.
  void everyListedMarkIsOnBothDrawings() {
    Shown bench;
    const auto map = tolva::app::TestPointMap::Load(QStringLiteral(":/documents/test_points.txt"));
    for (int test = 1; test <= 6; ++test) {
      // The format pads with zeros, so test 3 is looked up as "test_03".
      const QStringList marks = map.Marks(QString::asprintf("test_%2.2d", test));
      QVERIFY2(!marks.isEmpty(), qPrintable(QString::number(test)));
      for (const QString& id : marks) {
        QVERIFY2(!bench.Sch().MarkBounds(id).isNull(), qPrintable(id));
        // Each id is checked on both drawings and named in the failure, so one missing mark shows
        // which id and which drawing.
        QVERIFY2(!bench.Pcb().MarkBounds(id).isNull(), qPrintable(id));
      }
    }
  }

  void theListReadsCommentsAndSkipsBadLines() {
    const auto map = tolva::app::TestPointMap::Parse(
        QStringLiteral("# marks\n\nTEST_01 = TP1  TP2\nno equals sign\n = TP9\ntest 02 = TP3\n"
                       "TEST_03 =\n"));
    QCOMPARE(map.Marks(QStringLiteral("test_01")),
             (QStringList{QStringLiteral("TP1"), QStringLiteral("TP2")}));
    // The key "test 02" holds a space, so it never turns into TEST_02; a line without "=" and one
    // with an empty key are dropped without stopping the parse.
    QVERIFY(map.Marks(QStringLiteral("TEST_02")).isEmpty());
    // A key with nothing after "=" gives an empty list, like an unknown key.
    QVERIFY(map.Marks(QStringLiteral("TEST_03")).isEmpty());
    // A list that cannot be opened loads as an empty map instead of failing, so every test then
    // simply has no marks.
    QVERIFY(tolva::app::TestPointMap::Load(QStringLiteral(":/no/such/list.txt"))
                .Marks(QStringLiteral("TEST_01"))
                .isEmpty());
  }
};

QTEST_MAIN(DrawingsTest)
#include "drawings_test.moc"
