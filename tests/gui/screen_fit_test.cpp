// The window on a screen whose free area is 1366 x 700 (a laptop's screen
// less its panel): sized to its drawings where they fit,
// capped to the screen's free area where they do not, with the drawing
// pages scrolling and the title bar and status bar on the screen.

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "app/screen_fit.h"
#include "window_bench.h"

using tolva::app::TfTolvaDuzere;
using tolva::testing::Bench;
using tolva::testing::Find;

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void theScreenIsTheSmallOne() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 700));
  }

  void theWindowStaysOnTheScreen_data() {
    QTest::addColumn<QSize>("schematic");
    QTest::addColumn<QSize>("assembly");
    QTest::addColumn<bool>("capped");
    QTest::newRow("shipped drawings, too tall") << QSize() << QSize() << true;
    QTest::newRow("drawings that fit") << QSize(600, 380) << QSize(620, 400) << false;
    QTest::newRow("too wide and too tall") << QSize(1600, 500) << QSize(700, 900) << true;
  }
  void theWindowStaysOnTheScreen() {
    QFETCH(QSize, schematic);
    QFETCH(QSize, assembly);
    QFETCH(bool, capped);
    Bench bench;
    tolva::app::WindowServices services;
    if (schematic.isValid()) {
      services.schematic = QPixmap(schematic);
      services.assembly = QPixmap(assembly);
    } else {
      schematic = QPixmap(QStringLiteral(":/drawings/schematic.png")).size();
      assembly = QPixmap(QStringLiteral(":/drawings/assembly.png")).size();
    }
    TfTolvaDuzere& window = bench.Open(services);
    tolva::app::CentreOnScreen(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.minimumSize(), window.maximumSize());  // still not resizable

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = tolva::app::ExpectedFrameMargins(window);
    const QRect outer = window.geometry().marginsAdded(frame);
    QVERIFY2(available.contains(outer), "the frame and title bar are on the screen");
    const QRect status = Find<QStatusBar>(window, "StatusBar")->geometry().translated(window.pos());
    QVERIFY(available.contains(status));

    // Every page gets the room of the larger drawing, or what the screen leaves.
    const QSize page = Find<QWidget>(window, "TabSheetTest")->size();
    const QSize needed = schematic.expandedTo(assembly);
    if (capped) {
      QVERIFY(page.width() < needed.width() || page.height() < needed.height());
    } else {
      QCOMPARE(page, needed);
    }
    auto* pages = Find<QTabWidget>(window, "TolvaPageControl");
    for (const auto& [tab, name, drawing] :
         {std::tuple{"TabSheetSch", "TolvaScrollSch", schematic},
          std::tuple{"TabSheetPcb", "TolvaScrollPcb", assembly}}) {
      pages->setCurrentWidget(Find<QWidget>(window, tab));
      QCoreApplication::processEvents();
      auto* area = Find<QScrollArea>(window, name);
      const bool scrollsDown = area->verticalScrollBar()->maximum() > 0;
      const bool scrollsAcross = area->horizontalScrollBar()->maximum() > 0;
      if (drawing.height() > page.height()) QVERIFY(scrollsDown);
      if (drawing.width() > page.width()) QVERIFY(scrollsAcross);
      if (drawing.boundedTo(page) == drawing) QVERIFY(!scrollsDown && !scrollsAcross);
      // Scrolled to the end, the drawing's far corner is in view.
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
      area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
      const QRect shown =
          area->viewport()->rect().translated(-area->widget()->pos());  // in drawing coordinates
      const QPoint corner(area->widget()->width() - 1, area->widget()->height() - 1);
      QVERIFY(shown.contains(corner));
    }
  }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
