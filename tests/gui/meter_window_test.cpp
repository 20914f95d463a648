// «Мультиметр…» in the window, reading the test bed's meter through
// libsigrok: the reading shows large and the strip fills; a meter that
// cannot be read is said, and the dialog can be used again.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/meter_dialog.h"
#include "app/meter_trend_strip.h"
#include "window_bench.h"

using tolva::testing::Action;
using tolva::testing::Bench;

class MeterWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void theReadingShowsAndTheStripFills() {
    Bench bench;
    auto& w = bench.Open({});
    QVERIFY(Action(w, "ActionMeter")->isVisible());
    Action(w, "ActionMeter")->trigger();
    auto* dialog = w.findChild<tolva::app::MeterDialog*>();
    QVERIFY(dialog != nullptr);
    auto* box = dialog->findChild<QComboBox*>("MeterBox");
    QVERIFY(box->findText("scpi-dmm:conn=") >= 0);
    box->setEditText("virtual:offset=4.98");
    dialog->findChild<QPushButton*>("ConnectButton")->click();
    QVERIFY(dialog->Meter() != nullptr);
    auto* reading = dialog->findChild<QLabel*>("ReadingLabel");
    QTRY_COMPARE(reading->text(), QStringLiteral("4.9800 В"));
    QVERIFY(dialog->findChild<tolva::app::MeterTrendStrip*>()->Readings() > 0);
    QCOMPARE(dialog->findChild<QLabel*>("StatusLabel")->text(),
             QStringLiteral("Agilent Technologies 34405A"));
    dialog->findChild<QPushButton*>("ConnectButton")->click();  // «Отключить»
    QVERIFY(dialog->Meter() == nullptr);
    QVERIFY(box->isEnabled());
  }

  void aMeterThatCannotBeReadIsSaid() {
    Bench bench;
    auto& w = bench.Open({});
    Action(w, "ActionMeter")->trigger();
    auto* dialog = w.findChild<tolva::app::MeterDialog*>();
    auto* box = dialog->findChild<QComboBox*>("MeterBox");
    box->setEditText("scpi-dmm:conn=tcp-raw/127.0.0.1/1");
    dialog->findChild<QPushButton*>("ConnectButton")->click();
    QVERIFY(dialog->Meter() == nullptr);
    QVERIFY(dialog->findChild<QLabel*>("StatusLabel")->text().startsWith("Мультиметр не читается"));
    QVERIFY(box->isEnabled());
    // A meter that stops answering while read.
    box->setEditText("virtual:silent=3");
    dialog->findChild<QPushButton*>("ConnectButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->Meter() == nullptr, 10000);
    QVERIFY(dialog->findChild<QLabel*>("StatusLabel")->text().startsWith("Мультиметр перестал"));
  }
};

QTEST_MAIN(MeterWindowTest)
#include "meter_window_test.moc"
