// «Щуп X1…» in the window, against a virtual board whose wire moves from
// TXD (X2 pin 2) to MISO (X2 pin 6) to ground (X2 pin 10): the finding shown
// and the contacts ringed on both drawings follow the wire; while the probe
// is open nothing else drives the board; stopped, the board is idle.

#include <QAccessible>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/drawing_view.h"
#include "app/x1_probe_dialog.h"
#include "protocol/command_set.h"
#include "sim/board_profile.h"
#include "window_bench.h"

using tolva::testing::Action;

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

}  // namespace
using tolva::testing::Bench;
using tolva::testing::Find;

class X1ProbeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void theShownFindingAndTheRingsFollowTheWire() {
    Bench bench;
    auto profile = tolva::sim::ParseBoardProfile("x1_wire = X2:2, X2:6 @ 48, X2:10 @ 96\n");
    QVERIFY(profile.profile);
    bench.AttachVirtualBoard(*profile.profile);
    auto& w = bench.Open({});
    QVERIFY(!Action(w, "ActionX1Probe")->isEnabled());  // not before a board is connected
    Action(w, "ActionConnect")->trigger();
    bench.board->ClearLog();
    QVERIFY(Action(w, "ActionX1Probe")->isEnabled());
    Action(w, "ActionX1Probe")->trigger();
    auto* dialog = w.findChild<tolva::app::X1ProbeDialog*>();
    QVERIFY(dialog != nullptr);
    // The warning comes before anything is driven.
    QVERIFY(
        dialog->findChild<QLabel*>("WarningLabel")->text().contains(QStringLiteral("7\u00a0В")));
    QVERIFY(bench.board->Log().empty());
    for (const char* locked : {"ActionRun", "ActionGuidedCheck", "ActionDisconnect"}) {
      QVERIFY2(!Action(w, locked)->isEnabled(), locked);
    }

    dialog->findChild<QPushButton*>("StartButton")->click();
    auto* finding = dialog->findChild<QLabel*>("FindingLabel");
    auto* schematic = Find<tolva::app::DrawingView>(w, "DrawingSch");
    auto* assembly = Find<tolva::app::DrawingView>(w, "DrawingPcb");
    QTRY_COMPARE(finding->text(), QStringLiteral("сигнал TXD"));
    QCOMPARE(schematic->Marks(), (QStringList{"X2-2", "X1-3"}));
    QCOMPARE(assembly->Marks(), (QStringList{"X2-2", "X1-3"}));
    QTRY_COMPARE(finding->text(), QStringLiteral("сигнал MISO"));
    QCOMPARE(schematic->Marks(), (QStringList{"X2-6", "X1-5"}));
    QTRY_COMPARE(finding->text(), QStringLiteral("низкий уровень всё время"));
    QVERIFY(schematic->Marks().isEmpty());

    dialog->findChild<QPushButton*>("StopButton")->click();
    QTRY_VERIFY(w.findChild<tolva::app::X1ProbeDialog*>() == nullptr);
    QCOMPARE(bench.board->Log().back().bytes.back(), std::uint8_t{0x04});
    for (const auto& signal : tolva::protocol::kTestSignals) {
      QCOMPARE(bench.board->PinMode(signal.pin), std::uint8_t{0});
    }
    QCOMPARE(w.State(), tolva::app::csConnected);
    QVERIFY(Action(w, "ActionX1Probe")->isEnabled());
    QVERIFY(Action(w, "ActionGuidedCheck")->isEnabled());
  }

  // «Проверить монтаж» against a board with X2 pins 6 and 7 swapped, whose
  // wire a hand walks over the points: each point is asked for and ringed,
  // judged by itself once the wire rests on it; stopped at the fifth point,
  // the report keeps the four judged and the rest not reached.
  void theWiringCheckWalksThePointsAndSavesItsReport() {
    Bench bench;
    auto profile = tolva::sim::ParseBoardProfile("wiring_swapped = X2:6 X2:7\nx1_wire_walk = 60\n");
    QVERIFY(profile.profile);
    bench.AttachVirtualBoard(*profile.profile);
    QTemporaryDir folder;
    tolva::app::WindowServices services;
    services.chooseReportPath = [&](const QString&) { return folder.filePath("wiring.html"); };
    auto& w = bench.Open(services);
    Action(w, "ActionConnect")->trigger();
    Action(w, "ActionX1Probe")->trigger();
    auto* dialog = w.findChild<tolva::app::X1ProbeDialog*>();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("WiringButton")->click();
    QVERIFY(dialog->Running());
    auto* point = dialog->findChild<QLabel*>("PointLabel");
    auto* judged = dialog->findChild<QLabel*>("JudgedLabel");
    auto* assembly = Find<tolva::app::DrawingView>(w, "DrawingPcb");
    QCOMPARE(point->text(), QStringLiteral("Точка 1 из 32: X2 вывод 2 — TXD"));
    QCOMPARE(assembly->Marks(), QStringList{"X2-2"});
    QTRY_COMPARE_WITH_TIMEOUT(point->text(), QStringLiteral("Точка 4 из 32: X2 вывод 7 — SCK"),
                              15000);
    QCOMPARE(assembly->Marks(), QStringList{"X2-7"});
    QCOMPARE(judged->text(),
             QStringLiteral("Ошибка: X2 вывод 6: найден SCK, ожидался MISO — перепутан с X2 "
                            "вывод 7?"));
    QTRY_COMPARE_WITH_TIMEOUT(point->text(), QStringLiteral("Точка 5 из 32: X2 вывод 8 — OSC"),
                              15000);
    dialog->findChild<QPushButton*>("StopButton")->click();
    QTRY_VERIFY(w.findChild<tolva::app::X1ProbeDialog*>() == nullptr);
    QCOMPARE(bench.board->Log().back().bytes.back(), std::uint8_t{0x04});
    QVERIFY(assembly->Marks().isEmpty());
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("CheckSummary")) != nullptr);

    QFile file(folder.filePath("wiring.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    QStringList outcomes;
    for (const auto& record : report["wiring"].toArray()) {
      outcomes << record.toObject()["outcome"].toString();
    }
    QCOMPARE(outcomes.mid(0, 5), (QStringList{"pass", "pass", "fail", "fail", "not_reached"}));
    QCOMPARE(outcomes.size(), 32);
    QCOMPARE(report["steps"].toArray().size(), 0);
    QCOMPARE(report["summary"]["end"].toString(), QStringLiteral("stopped"));
    QCOMPARE(report["summary"]["verdict"].toString(), QStringLiteral("fail"));
    QCOMPARE(w.State(), tolva::app::csConnected);
  }

  // Two signals bridged under the wire: the dialog says they are connected.
  void aPairFoundIsToldOnce() {
    Bench bench;
    auto profile = tolva::sim::ParseBoardProfile("x1_wire = X2:17\nwiring_bridged = D0 D1\n");
    QVERIFY(profile.profile);
    bench.AttachVirtualBoard(*profile.profile);
    auto& w = bench.Open({});
    Action(w, "ActionConnect")->trigger();
    Action(w, "ActionX1Probe")->trigger();
    auto* dialog = w.findChild<tolva::app::X1ProbeDialog*>();
    QVERIFY(dialog != nullptr);
    auto* pairs = dialog->findChild<QLabel*>("PairsLabel");
    QVERIFY(!pairs->isVisibleTo(dialog));
    dialog->findChild<QPushButton*>("StartButton")->click();
    QTRY_VERIFY(pairs->isVisibleTo(dialog));
    QCOMPARE(pairs->text(), QStringLiteral("Сигналы D0 и D1 соединены: проверьте пайку"));
    QTest::qWait(500);  // more looks tell it no more
    QCOMPARE(pairs->text().count(QStringLiteral("D0")), 1);
    dialog->findChild<QPushButton*>("StopButton")->click();
  }

  // The window destroyed while the probe looks (a program ending without
  // closing it): nothing is called back into what is already gone.
  void theWindowMayGoWhileTheProbeLooks() {
    Bench bench;
    bench.AttachVirtualBoard();
    auto& w = bench.Open({});
    Action(w, "ActionConnect")->trigger();
    Action(w, "ActionX1Probe")->trigger();
    auto* dialog = w.findChild<tolva::app::X1ProbeDialog*>();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    QVERIFY(dialog->Running());
    bench.window.reset();
  }

  // A screen reader hears the X1 level and the probe's finding as what they
  // say ("Низкий", "низкий уровень всё время"), with what they are about as
  // their description: the accessibility tree names them by their text, so a
  // change of the text is a change of the name, which a label announces.
  void screenReadersHearTheLevelAndTheFinding() {
    Bench bench;
    auto profile = tolva::sim::ParseBoardProfile("x1 = low\n");
    QVERIFY(profile.profile);
    bench.AttachVirtualBoard(*profile.profile);
    auto& w = bench.Open({});
    Action(w, "ActionConnect")->trigger();
    Find<QListWidget>(w, "TestListBox")->setCurrentRow(5);
    Action(w, "ActionRun")->trigger();
    auto* level = Find<QLabel>(w, "X1LevelInfo");
    QTRY_COMPARE(level->text(), QStringLiteral("Низкий"));
    QCOMPARE(AccessibleName(level), QStringLiteral("Низкий"));
    QCOMPARE(QAccessible::queryAccessibleInterface(level)->text(QAccessible::Description),
             QStringLiteral("Уровень на входе X1"));
    Action(w, "ActionStop")->trigger();

    Action(w, "ActionX1Probe")->trigger();
    auto* dialog = w.findChild<tolva::app::X1ProbeDialog*>();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    auto* finding = dialog->findChild<QLabel*>("FindingLabel");
    QTRY_COMPARE(finding->text(), QStringLiteral("низкий уровень всё время"));
    QCOMPARE(AccessibleName(finding), finding->text());
    dialog->findChild<QPushButton*>("StopButton")->click();
  }
};

QTEST_MAIN(X1ProbeWindowTest)
#include "x1_probe_window_test.moc"
