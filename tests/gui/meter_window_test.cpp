// «Мультиметр…» in the window, reading the test bed's meter through
// libsigrok: the reading shows large and the strip fills; a meter that
// cannot be read is said, and the dialog can be used again. With a meter
// connected, the guided check reads each voltage by itself from the virtual
// board's point it names.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/guided_check_dialog.h"
#include "app/meter_dialog.h"
#include "app/meter_feed.h"
#include "app/meter_trend_strip.h"
#include "window_bench.h"

using tolva::app::GuidedCheckDialog;
using tolva::app::MeterFeed;
using tolva::sim::LoggedTransfer;
using tolva::testing::Action;
using tolva::testing::Bench;

namespace {

// A window connected to a virtual board, reports saved in a folder of the
// test's own, and its meter: the test bed's meter `address` names.
struct MeterBench : Bench {
  explicit MeterBench(
      const QString& address,
      std::function<bool(const QString&)> ask = [](const QString&) { return true; }) {
    AttachVirtualBoard();
    tolva::app::WindowServices services;
    services.chooseReportPath = [this](const QString&) { return folder.filePath("report.html"); };
    services.ask = std::move(ask);
    services.unattendedReportFolder = folder.path();
    window_ = &Open(services);
    Action(*window_, "ActionConnect")->trigger();
    if (!address.isEmpty()) {
      QString error;
      if (!Feed().Open(address, error)) qFatal("the test bed's meter: %s", qPrintable(error));
    }
    board->ClearLog();
  }
  MeterFeed& Feed() const { return *window_->findChild<MeterFeed*>(); }
  // Starts the guided check with the tests named by their boxes.
  GuidedCheckDialog* Start(const QStringList& tests) {
    Action(*window_, "ActionGuidedCheck")->trigger();
    auto* dialog = window_->findChild<GuidedCheckDialog*>();
    for (auto* box : dialog->findChildren<QCheckBox*>()) {
      box->setChecked(tests.contains(box->objectName()));
    }
    dialog->findChild<QPushButton*>("StartButton")->click();
    return dialog;
  }
  QJsonObject Report() const {
    QFile file(folder.filePath("report.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  QTemporaryDir folder;
  tolva::app::TfTolvaDuzere* window_ = nullptr;
};

// The window lets go of a walk's dialog once it ended.
bool Ended(const QPointer<GuidedCheckDialog>& dialog) {
  return dialog.isNull() || dialog->Finished();
}

QStringList Field(const QJsonObject& report, const char* name) {
  QStringList values;
  for (const auto& step : report["steps"].toArray()) {
    values << step.toObject()[QLatin1String(name)].toVariant().toString();
  }
  return values;
}

}  // namespace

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
    auto* feed = w.findChild<tolva::app::MeterFeed*>();
    QVERIFY(feed->Connected());
    auto* reading = dialog->findChild<QLabel*>("ReadingLabel");
    QTRY_COMPARE(reading->text(), QStringLiteral("4.9800 В"));
    auto* strip = dialog->findChild<tolva::app::MeterTrendStrip*>();
    QVERIFY(strip->Readings() > 0);
    // A steady reading is drawn as a line, not as a strip filled over.
    const QImage picture = strip->grab().toImage();
    long dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 96 ? 1 : 0;
    }
    QVERIFY2(dark > 0 && dark < picture.width() * picture.height() / 10,
             qPrintable(QString::number(dark)));
    QCOMPARE(dialog->findChild<QLabel*>("StatusLabel")->text(),
             QStringLiteral("мультиметр испытательного стенда (Agilent Technologies 34405A)"));
    // Closed, the dialog leaves the meter read; opened again, it shows it.
    dialog->close();
    QVERIFY(feed->Connected());
    Action(w, "ActionMeter")->trigger();
    dialog = w.findChild<tolva::app::MeterDialog*>();
    QCOMPARE(dialog->findChild<QComboBox*>("MeterBox")->currentText(),
             QStringLiteral("virtual:offset=4.98"));
    dialog->findChild<QPushButton*>("ConnectButton")->click();  // «Отключить»
    QVERIFY(!feed->Connected());
    QVERIFY(dialog->findChild<QComboBox*>("MeterBox")->isEnabled());
    // The program's settings keep the meter: a dialog of another start offers it first.
    MeterFeed other;
    tolva::app::MeterDialog later(other);
    QCOMPARE(later.findChild<QComboBox*>("MeterBox")->currentText(),
             QStringLiteral("virtual:offset=4.98"));
  }

  void aMeterThatCannotBeReadIsSaid() {
    Bench bench;
    auto& w = bench.Open({});
    Action(w, "ActionMeter")->trigger();
    auto* dialog = w.findChild<tolva::app::MeterDialog*>();
    auto* box = dialog->findChild<QComboBox*>("MeterBox");
    box->setEditText("scpi-dmm:conn=tcp-raw/127.0.0.1/1");
    dialog->findChild<QPushButton*>("ConnectButton")->click();
    auto* feed = w.findChild<tolva::app::MeterFeed*>();
    QVERIFY(!feed->Connected());
    QVERIFY(dialog->findChild<QLabel*>("StatusLabel")->text().startsWith("Мультиметр не читается"));
    QVERIFY(box->isEnabled());
    // A meter that stops answering while read.
    box->setEditText("virtual:silent=3");
    dialog->findChild<QPushButton*>("ConnectButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!feed->Connected(), 10000);
    QVERIFY(dialog->findChild<QLabel*>("StatusLabel")->text().startsWith("Мультиметр перестал"));
  }

  // The user only holds the probe: each step is judged once its reading
  // settled, the report marks it so, and the board hears exactly what it
  // hears when the values are typed.
  void theGuidedCheckReadsTheMeterByItself() {
    std::vector<LoggedTransfer> typedWire;
    {
      MeterBench typed(QString{});
      auto* dialog = typed.Start({"Test_vcc", "Test_xvcc"});
      for (int i = 0; i < 12; ++i) {
        const auto* step = dialog->CurrentStep();
        dialog->findChild<QLineEdit*>("ValueEdit")->setText(QString::number(step->expected));
        dialog->AcceptButtonClick();
      }
      QVERIFY(dialog->Finished());
      typedWire = typed.board->Log();
    }
    MeterBench bench("virtual:noise=0.004");
    const QPointer<GuidedCheckDialog> dialog = bench.Start({"Test_vcc", "Test_xvcc"});
    auto* panel = dialog->findChild<QWidget*>("MeterPanel");
    QVERIFY(panel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(
        dialog->findChild<QLabel*>("MeterReadingLabel")->text().endsWith(QStringLiteral(" В")),
        5000);
    QTRY_VERIFY_WITH_TIMEOUT(Ended(dialog), 60000);
    const QJsonObject report = bench.Report();
    QCOMPARE(Field(report, "outcome"), QStringList(12, "pass"));
    QCOMPARE(Field(report, "source"), QStringList(12, "meter"));
    QVERIFY(report["meter"].toString().contains("Agilent Technologies 34405A"));
    QCOMPARE(report["summary"].toObject()["end"].toString(), QStringLiteral("completed"));
    QCOMPARE(bench.board->Log(), typedWire);
    QCOMPARE(bench.board->VccCode(), 0);
  }

  // While the user is asked whether to stop (Escape), a reading that
  // settles judges nothing; answered no, the step is read again.
  void nothingIsJudgedWhileTheUserIsAsked() {
    const tolva::protocol::BringUpStep* before = nullptr;
    const tolva::protocol::BringUpStep* after = nullptr;
    GuidedCheckDialog* dialog = nullptr;
    MeterBench bench("virtual", [&](const QString&) {
      before = dialog->CurrentStep();
      QTest::qWait(2500);  // long enough for a steady reading to settle
      after = dialog->CurrentStep();
      return false;
    });
    dialog = bench.Start({"Test_vcc"});
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(before != nullptr);
    QCOMPARE(after, before);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->CurrentStep() != before, 5000);
    QVERIFY(!dialog->Finished());
    dialog->StopButtonClick();
  }

  // A meter set to current is never read: the step says what to set and
  // waits; the user can still skip it or type a value.
  void aMeterInTheWrongModeIsToldAndNeverRead() {
    MeterBench bench("virtual:mode=CURR");
    auto* dialog = bench.Start({"Test_vcc"});
    auto* state = dialog->findChild<QLabel*>("MeterStateLabel");
    QTRY_VERIFY_WITH_TIMEOUT(state->text().contains("переключите его на постоянное напряжение"),
                             5000);
    QTest::qWait(1500);  // longer than a reading takes to settle
    QCOMPARE(dialog->CurrentStep(), &tolva::protocol::BringUpSteps()[0]);
    dialog->AcceptButtonClick();  // nothing typed, nothing settled
    QVERIFY(dialog->findChild<QLabel*>("ResultLabel")->text().contains("ещё не установилось"));
    dialog->SkipButtonClick();
    dialog->findChild<QLineEdit*>("ValueEdit")->setText("2.04");
    dialog->AcceptButtonClick();
    dialog->StopButtonClick();
    QCOMPARE(Field(bench.Report(), "source").mid(0, 2), (QStringList{"", "typed"}));
  }

  // A meter that falls silent in the middle of the walk ends it: the board
  // idle, the report saved as incomplete where it stopped.
  void aMeterThatFallsSilentEndsTheWalk() {
    MeterBench bench("virtual:silent=12");
    const QPointer<GuidedCheckDialog> dialog = bench.Start({"Test_vcc", "Test_vpp"});
    QTRY_VERIFY_WITH_TIMEOUT(Ended(dialog), 20000);
    const QJsonObject report = bench.Report();
    QCOMPARE(report["summary"].toObject()["end"].toString(), QStringLiteral("meter_lost"));
    QCOMPARE(report["summary"].toObject()["verdict"].toString(), QStringLiteral("incomplete"));
    QVERIFY(Field(report, "outcome").contains("not_reached"));
    QCOMPARE(bench.board->Log().back(), (LoggedTransfer{true, {0x04}}));
    QCOMPARE(bench.window_->State(), tolva::app::csConnected);
  }
};

QTEST_MAIN(MeterWindowTest)
#include "meter_window_test.moc"
