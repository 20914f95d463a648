// The drawings follow the window from a screen at 100 % to one at 200 % and
// back: the drawing in view is rendered again at the new pixel ratio, not
// left blurred or oversized until its page is next chosen.

#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include "app/drawing_view.h"
#include "window_bench.h"

using tolva::app::TfTolvaDuzere;
using tolva::testing::Bench;
using tolva::testing::Find;
using tolva::testing::PictureOf;

class DrawingScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void theDrawingInViewFollowsTheScreensPixelRatio() {
    const QList<QScreen*> screens = QGuiApplication::screens();
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // The offscreen platform of the Windows build's Qt 5.15 makes one screen only.
    if (screens.size() == 1) QSKIP("one screen only on this platform");
#endif
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Find<QTabWidget>(window, "TolvaPageControl")
        ->setCurrentWidget(Find<QWidget>(window, "TabSheetSch"));
    auto* image = Find<QLabel>(window, "TolvaImageSch");
    QTRY_COMPARE(PictureOf(*image).devicePixelRatio(), 1.0);
    const QSize logical = PictureOf(*image).size();
    for (const auto& [screen, ratio] : {std::pair{screens[1], 2.0}, std::pair{screens[0], 1.0}}) {
      window.windowHandle()->setScreen(screen);
      QTRY_COMPARE(PictureOf(*image).devicePixelRatio(), ratio);
      QCOMPARE(PictureOf(*image).size(), logical * ratio);
    }
  }
};

QTEST_MAIN(DrawingScreensTest)
#include "drawing_screens_test.moc"
