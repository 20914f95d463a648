// «Пошаговая проверка…» driven as a user drives it against the virtual
// board: a step measured and judged, the walk stopped, the board idle, the
// window back in its connected state and the report saved.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/drawing_view.h"
#include "app/guided_check_dialog.h"
#include "window_bench.h"

using tolva::app::GuidedCheckDialog;
using tolva::sim::LoggedTransfer;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// A window connected to a healthy virtual board, reports saved in a folder of the test's own.
struct Connected : Bench {
  Connected() {
    AttachVirtualBoard();
    tolva::app::WindowServices services;
    services.chooseReportPath = [this](const QString&) { return folder.filePath("report.html"); };
    window_ = &Open(services);
    Action(*window_, "ActionConnect")->trigger();
    board->ClearLog();
  }
  QString ReportJson() const {
    QFile file(folder.filePath("report.json"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QTemporaryDir folder;
  tolva::app::TfTolvaDuzere* window_ = nullptr;
};

template <typename T>
T* In(QWidget* dialog, const char* name) {
  return dialog->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class GuidedCheckWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void offeredOnlyWhileConnectedAndNoTestRuns() {
    Connected bench;
    QAction* action = Action(*bench.window_, "ActionGuidedCheck");
    QVERIFY(action->isEnabled());
    Find<QListWidget>(*bench.window_, "TestListBox")->setCurrentRow(0);
    QVERIFY(action->isEnabled());
    Action(*bench.window_, "ActionRun")->trigger();
    QVERIFY(!action->isEnabled());
    Action(*bench.window_, "ActionStop")->trigger();
    Action(*bench.window_, "ActionDisconnect")->trigger();
    QVERIFY(!action->isEnabled());
  }

  void oneStepJudgedThenStopped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("within") << "4,98"
                            << "4.98 V — в допуске"
                            << "pass";
    QTest::newRow("out of tolerance") << "4.2"
                                      << "вне допуска; проверьте R1, R2"
                                      << "fail";
  }
  void oneStepJudgedThenStopped() {
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    QFETCH(QString, outcome);
    Connected bench;
    Find<QListWidget>(*bench.window_, "TestListBox")->setCurrentRow(3);
    QString shown;
    QString step;
    QStringList marked;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (qobject_cast<GuidedCheckDialog*>(dialog) == nullptr) return;
      step = In<QLabel>(dialog, "StepLabel")->text();
      marked = Find<tolva::app::DrawingView>(*bench.window_, "DrawingSch")->Marks();
      In<QLineEdit>(dialog, "ValueEdit")->setText(typed);
      In<QPushButton>(dialog, "AcceptButton")->click();
      shown = In<QLabel>(dialog, "ResultLabel")->text();
      In<QPushButton>(dialog, "StopButton")->click();
    });
    Action(*bench.window_, "ActionGuidedCheck")->trigger();
    QVERIFY2(step.contains("measure TP1"), qPrintable(step));
    QVERIFY2(marked.contains(QStringLiteral("TP1")), qPrintable(marked.join(' ')));
    QVERIFY(Find<tolva::app::DrawingView>(*bench.window_, "DrawingSch")->Marks().isEmpty());
    QVERIFY2(shown.contains(verdict), qPrintable(shown));
    QCOMPARE(bench.window_->State(), tolva::app::csConnected);
    const auto log = bench.board->Log();
    QVERIFY(!log.empty());
    QCOMPARE(log.front(), (LoggedTransfer{true, {0x04, 0x14, 0x70, 0x91}}));  // Vcc 5.00 V
    QCOMPARE(log.back(), (LoggedTransfer{true, {0x04}}));                     // idle again
    const QString json = bench.ReportJson();
    QVERIFY2(json.contains(
                 "\"measured\":" + QString::number(typed.replace(',', '.').toDouble(), 'f', 3) +
                 ",\"outcome\":\"" + outcome + "\""),
             qPrintable(json.left(600)));
    QVERIFY(json.contains("\"end\":\"stopped\""));
    // The date carries its offset from UTC, as the report's schema wants.
    const QRegularExpression date(
        QStringLiteral("\"date\":\"\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}\""));
    QVERIFY2(date.match(json).hasMatch(), qPrintable(json.left(200)));
  }

  // Closing the dialog in the middle of a switch test leaves the switch off.
  void closingTheDialogStopsTheTest() {
    Connected bench;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (qobject_cast<GuidedCheckDialog*>(dialog) == nullptr) return;
      for (int i = 0; i < 8; ++i) In<QPushButton>(dialog, "SkipButton")->click();  // to XVcc
      In<QLineEdit>(dialog, "ValueEdit")->setText("5");
      In<QPushButton>(dialog, "AcceptButton")->click();
      dialog->close();
    });
    Action(*bench.window_, "ActionGuidedCheck")->trigger();
    QCOMPARE(bench.window_->State(), tolva::app::csConnected);
    QCOMPARE(bench.board->PinMode(14), std::uint8_t{0});
    QCOMPARE(bench.board->Log().back(), (LoggedTransfer{true, {0x04}}));
    QVERIFY(bench.ReportJson().contains("\"skipped\":8"));
  }

  // One Enter in the value field is one step, whatever else hears it: Enter
  // on the last logic-signal step shows the X1 step and does not read the
  // board, so the user can connect X1 first; the signal's verdict stays shown.
  void enterAcceptsOneStep() {
    Connected bench;
    const auto& steps = tolva::protocol::BringUpSteps();
    std::size_t lastPin = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].page == tolva::protocol::TestPage::kPins) lastPin = i;
    }
    QString step;
    QString verdict;
    std::size_t readsAfterEnter = 0;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (qobject_cast<GuidedCheckDialog*>(dialog) == nullptr) return;
      for (std::size_t i = 0; i < lastPin; ++i) In<QPushButton>(dialog, "SkipButton")->click();
      auto* value = In<QLineEdit>(dialog, "ValueEdit");
      value->setFocus();
      bench.board->ClearLog();
      QTest::keyClicks(value, "0,1");
      QTest::keyClick(value, Qt::Key_Return);
      step = In<QLabel>(dialog, "StepLabel")->text();
      verdict = In<QLabel>(dialog, "ResultLabel")->text();
      for (const auto& transfer : bench.board->Log()) {
        if (transfer.toBoard && !transfer.bytes.empty() && transfer.bytes[0] == 0x49) {
          ++readsAfterEnter;
        }
      }
      In<QPushButton>(dialog, "StopButton")->click();
    });
    Action(*bench.window_, "ActionGuidedCheck")->trigger();
    QVERIFY2(step.contains("X1"), qPrintable(step));
    QVERIFY2(verdict.startsWith(QStringLiteral("Шаг %1: 0.10 V").arg(lastPin + 1)),
             qPrintable(verdict));
    QCOMPARE(readsAfterEnter, std::size_t{0});
    const QString json = bench.ReportJson();
    QVERIFY(json.contains("\"skipped\":" + QString::number(lastPin)));
    QVERIFY(json.contains("\"passed\":1") || json.contains("\"failed\":1"));
  }

  // The board stops answering before the X1 read: the walk ends, the loss is
  // shown, the window disconnects and the report keeps what was done.
  void aLostBoardEndsTheWalkAndDisconnects() {
    Connected bench;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (qobject_cast<GuidedCheckDialog*>(dialog) == nullptr) return;
      const auto steps = tolva::protocol::BringUpSteps().size();
      for (std::size_t i = 0; i + 2 < steps; ++i) In<QPushButton>(dialog, "SkipButton")->click();
      bench.board->StopAnswering();
      In<QPushButton>(dialog, "AcceptButton")->click();  // the board is to read X1
    });
    Action(*bench.window_, "ActionGuidedCheck")->trigger();
    QCOMPARE(bench.messages.shown, std::vector<std::string>{"Связь с программатором потеряна."});
    QCOMPARE(bench.window_->State(), tolva::app::csFound);
    const QString json = bench.ReportJson();
    QVERIFY(json.contains("\"end\":\"link_lost\""));
    QVERIFY(json.contains("\"not_reached\":2"));
  }
};

QTEST_MAIN(GuidedCheckWindowTest)
#include "guided_check_window_test.moc"
