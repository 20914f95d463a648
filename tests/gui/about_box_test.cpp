// The about box opened from the window's menu: its texts, its modality and
// place, its end, and the version read once for the life of the process.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <string>

#include "app/about_box.h"
#include "platform/program_image.h"
#include "support/program_information.h"
#include "window_bench.h"

using tolva::app::TfAbout;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// Stands in for the program's own file with a settable version and a count of version reads, so
// tests can see how often the program information goes back to the file for the version.
class CountingImage final : public tolva::platform::ProgramImage {
 public:
  std::string version = "0.1.0.7";
  // Grows by one on each GetFileVersionString call; the tests expect 1 after two openings with a
  // version and 4 after two openings without one.
  int versionReads = 0;
  std::string ExecutablePath() override { return "/opt/tolva/tolva-duzere"; }
  std::string GetFileVersionString(const std::string&) override {
    ++versionReads;
    return version;
  }
  std::string GetBuildDateString() override { return "05.04.2018"; }
};

// What the box showed while it was open.
struct Seen {
  QPointer<TfAbout> box;
  bool found = false;
  bool modal = false;
  bool fixedSize = false;
  QString caption, intro, versionLabel, version, dateLabel, date, button;
  bool defaultButton = false;
  QRect frame;
  QList<QLabel*> labels;
  bool wholeTexts = true;
  bool overlapping = false;
};

// Opens the box from the menu, looks at it and closes it with its button.
Seen OpenAbout(QWidget& window) {
  // Seen is filled by reference from the queued lambda, so its fields hold results only if the
  // lambda ran before Action(...)->trigger() returned, while the box was still open.
  Seen seen;
  // Queued before the trigger, so it runs on a later pass of the event loop; if no TfAbout child
  // exists by then, found stays false and every other field keeps its default.
  QTimer::singleShot(0, &window, [&] {
    auto* box = window.findChild<TfAbout*>();
    if (box == nullptr) return;
    seen.found = true;
    seen.box = box;
    // Both must hold: the box says it is modal, and it is the widget Qt treats as the active modal
    // one.
    seen.modal = box->isModal() && QApplication::activeModalWidget() == box;
    // Equal minimum and maximum sizes mean the box cannot be resized.
    seen.fixedSize = box->minimumSize() == box->maximumSize();
    seen.caption = box->windowTitle();
    seen.intro = Find<QLabel>(*box, "StaticText1")->text();
    seen.versionLabel = Find<QLabel>(*box, "SpTBXLabel1")->text();
    seen.version = Find<QLabel>(*box, "VersionText")->text();
    seen.dateLabel = Find<QLabel>(*box, "SpTBXLabel2")->text();
    seen.date = Find<QLabel>(*box, "BuildDateText")->text();
    auto* ok = Find<QPushButton>(*box, "ButtonOk");
    seen.button = ok->text();
    seen.defaultButton = ok->isDefault();
    seen.frame = box->frameGeometry();
    const QList<QWidget*> parts = {
        Find<QLabel>(*box, "StaticText1"),   Find<QLabel>(*box, "SpTBXLabel1"),
        Find<QLabel>(*box, "VersionText"),   Find<QLabel>(*box, "SpTBXLabel2"),
        Find<QLabel>(*box, "BuildDateText"), ok};
    // Each part must be wide enough for its text, tall enough, and wholly inside the box; every
    // pair is also checked for overlap, in both orders.
    for (QWidget* part : parts) {
      auto* label = qobject_cast<QLabel*>(part);
      // A word-wrapped label's needed height comes from heightForWidth at its actual width; any
      // other part uses its size hint, which also sets the width it needs.
      const int needed = label != nullptr && label->wordWrap()
                             ? label->heightForWidth(label->width())
                             : part->sizeHint().height();
      const bool wide =
          (label != nullptr && label->wordWrap()) || part->sizeHint().width() <= part->width();
      if (!wide || needed > part->height() || !box->rect().contains(part->geometry())) {
        seen.wholeTexts = false;
      }
      for (QWidget* other : parts) {
        if (other != part && other->geometry().intersects(part->geometry())) {
          seen.overlapping = true;
        }
      }
    }
    QTest::mouseClick(ok, Qt::LeftButton);
    // Closing by hand here keeps the box's loop from waiting if the click did not end it.
    if (box->isVisible()) box->reject();  // never leave the test waiting in the box
  });
  Action(window, "ActionAbout")->trigger();
  return seen;
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // The box must be modal, fixed in size, centred on the window, destroyed on closing, and centred
  // again after the window moves, with the version read from the file once in all.
  void showsTheBuildFactsModallyOverTheWindow() {
    CountingImage image;
    tolva::support::ProgramInformation information(image);
    tolva::app::WindowServices services;
    services.information = &information;
    Bench bench;
    auto& window = bench.Open(services);
    window.show();
    window.move(340, 170);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const Seen seen = OpenAbout(window);
    QVERIFY(seen.found);
    QVERIFY(seen.modal);
    QVERIFY(seen.fixedSize);
    QCOMPARE(seen.caption, QStringLiteral("О программе"));
    QCOMPARE(seen.intro, QStringLiteral("Программа диагностики программатора Norvalis-Tolva"));
    QCOMPARE(seen.versionLabel, QStringLiteral("Версия:"));
    QCOMPARE(seen.version, QStringLiteral("0.1.0.7"));
    QCOMPARE(seen.dateLabel, QStringLiteral("Дата cборки:"));
    QCOMPARE(seen.dateLabel.at(5), QChar(u'c'));  // the Latin letter
    QCOMPARE(seen.date, QStringLiteral("05.04.2018"));
    QCOMPARE(seen.button, QStringLiteral("ОК"));
    QVERIFY(seen.defaultButton);
    QVERIFY(seen.wholeTexts);
    QVERIFY(!seen.overlapping);
    // Within 2 pixels in total, which allows for rounding when the box is centred.
    const QPoint off = seen.frame.center() - window.frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1, %2").arg(off.x()).arg(off.y())));
    QVERIFY(seen.box.isNull());  // destroyed when it closed
    QVERIFY(window.findChild<TfAbout*>() == nullptr);

    window.move(20, 500);
    const Seen again = OpenAbout(window);
    QVERIFY(again.found);
    QVERIFY((again.frame.center() - window.frameGeometry().center()).manhattanLength() <= 2);
    // Two openings with a non-empty version give only one read.
    QCOMPARE(image.versionReads, 1);
  }

  void aLongVersionShowsWhole() {
    CountingImage image;
    image.version = "10.200.3000.65535 (experimental build)";
    tolva::support::ProgramInformation information(image);
    tolva::app::WindowServices services;
    services.information = &information;
    Bench bench;
    auto& window = bench.Open(services);
    window.show();
    const Seen seen = OpenAbout(window);
    QCOMPARE(seen.version, QString::fromStdString(image.version));
    QVERIFY(seen.wholeTexts);
    QVERIFY(!seen.overlapping);
    // The box grows for a long version instead of cutting it.
    QVERIFY(seen.frame.width() > 210);
  }

  // With an empty version the box shows empty text, and the count reaches 4 after two openings, as
  // the test below expects.
  void withoutVersionTextTheBoxShowsItEmptyAndAsksAgain() {
    CountingImage image;
    image.version.clear();
    tolva::support::ProgramInformation information(image);
    tolva::app::WindowServices services;
    services.information = &information;
    Bench bench;
    auto& window = bench.Open(services);
    window.show();
    QCOMPARE(OpenAbout(window).version, QString());
    QCOMPARE(OpenAbout(window).date, QStringLiteral("05.04.2018"));
    // Each opening asks for the version and for the date, and both go back to the file.
    QCOMPARE(image.versionReads, 4);
  }
};

// Creates the application and runs each private slot as a test case.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
