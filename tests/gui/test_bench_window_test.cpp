// The six tests driven as a user drives them, against the virtual board:
// the bytes on the wire, the texts shown, the timers and the spin edits.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/voltage_spin_box.h"
#include "protocol/voltage_code.h"
#include "window_bench.h"

using tolva::app::TfTolvaDuzere;
using tolva::sim::LoggedTransfer;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;
using Transfers = std::vector<LoggedTransfer>;

namespace {

// The `true` marks bytes written to the board, the `toBoard` side of a log entry. Comparisons with
// the board's log therefore match the direction as well as the bytes.
LoggedTransfer ToBoard(std::vector<std::uint8_t> bytes) {
  return {true, std::move(bytes)};
}
// The `false` marks bytes the board sent back, such as the reply to an X1 poll.
LoggedTransfer FromBoard(std::vector<std::uint8_t> bytes) {
  return {false, std::move(bytes)};
}

// A window connected to a healthy virtual board, with test `row` chosen.
struct Connected : Bench {
  // The board is attached before `Open` so that `Open` finds its drivers and its point voltages.
  // The log is cleared only after connecting and choosing the row. That drops the connection
  // handshake, so each test's log starts with what its own steps send.
  explicit Connected(int row, tolva::sim::BoardProfile profile = {}) {
    AttachVirtualBoard(std::move(profile));
    window_ = &Open();
    Action(*window_, "ActionConnect")->trigger();
    Find<QListWidget>(*window_, "TestListBox")->setCurrentRow(row);
    board->ClearLog();
  }
  // These helpers find controls by object name; `Find` ends the whole run through `qFatal` when a
  // name is missing, so a renamed control fails loudly.
  void Run() { Action(*window_, "ActionRun")->trigger(); }
  void Stop() { Action(*window_, "ActionStop")->trigger(); }
  Transfers Log() const { return board->Log(); }
  void ClearLog() { board->ClearLog(); }
  QString Text(const char* name) { return Find<QLineEdit>(*window_, name)->text(); }
  // `click` emits the same signals as a user's click, so the window reacts as it would to the
  // mouse.
  void Click(const char* name) { Find<QRadioButton>(*window_, name)->click(); }
  TfTolvaDuzere& W() { return *window_; }

  // Points at the window owned by the `Bench` base, so it is valid only while this object lives.
  TfTolvaDuzere* window_ = nullptr;
};

}  // namespace

class TestBenchWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function, so feedback texts use a point unless a test sets its own
  // default before building its bench.
  void init() { QLocale::setDefault(QLocale::c()); }

  void vccTest() {
    Connected bench(0);
    bench.Run();
    QCOMPARE(bench.W().State(), tolva::app::csTestRunning);
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04, 0x14, 0x70, 0x91})});  // reset with the setting
    QCOMPARE(bench.Text("VccLoop1Edit"), QStringLiteral("2.04"));
    bench.ClearLog();
    // From 5.00 a step down gives 4.75. While a test runs, the change is sent at once as a single
    // transfer with the new setting and no reset.
    Find<QDoubleSpinBox>(bench.W(), "Vcc1Edit")->stepDown();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x14, 0x6A, 0xF0})});  // 4.75 V: code 27376
    QCOMPARE(bench.Text("VccLoop1Edit"), QStringLiteral("1.94"));
    QVERIFY(bench.W().isEnabled());
    bench.ClearLog();
    // Stopping sends `0x04` alone, the idle command that the other tests also expect last.
    bench.Stop();
    QCOMPARE(bench.W().State(), tolva::app::csTestSelected);
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04})});
  }

  void vppTest() {
    Connected bench(1);
    // The setting is changed before the run, so only the feedback text follows it. The board hears
    // of it first in the run's opening transfer.
    Find<QDoubleSpinBox>(bench.W(), "Vpp2Edit")->setValue(13.0);
    QVERIFY2(bench.Log().empty(), "nothing is sent while no test runs");
    QCOMPARE(bench.Text("VppLoop2Edit"), QStringLiteral("1.97"));
    bench.Run();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04, 0x16, 0x82, 0x62})});
    bench.ClearLog();
    bench.Stop();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04})});
  }

  void xvccSwitchReachesTheBoardAtOnce() {
    Connected bench(2);
    bench.Run();
    QCOMPARE(bench.Text("XVccAdc1Edit"), QStringLiteral("0.00/0.00"));
    bench.ClearLog();
    bench.Click("XVccOnButton");
    // Turning the switch on sends one transfer: the pin command for pin 14, followed by the Vcc
    // setting.
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x43, 14, 4, 0x14, 0x70, 0x91})});
    QCOMPARE(bench.Text("XVccAdc1Edit"), QStringLiteral("5.00/2.04"));
    QCOMPARE(bench.board->PinMode(14), 4);
    bench.ClearLog();
    bench.Stop();
    bench.Run();  // nothing resets between runs, and the switch is not sent again
    QVERIFY(Find<QRadioButton>(bench.W(), "XVccOnButton")->isChecked());
    QCOMPARE(bench.Log(), (Transfers{ToBoard({0x04}), ToBoard({0x04, 0x14, 0x70, 0x91})}));
    // Pin 14 is back at mode 0 even though the button still shows on, because the run does not
    // resend the switch.
    QCOMPARE(bench.board->PinMode(14), 0);
  }

  void xvppSwitchLeavesWithThePeriodicFlush() {
    Connected bench(3);
    bench.Run();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04, 0x16, 0x32, 0x26})});
    bench.ClearLog();
    bench.Click("XVppOnButton");
    // Unlike XVcc, this switch waits for the timers; `TickAll` fires the bench's manual timers,
    // and only then does pin 11 go out.
    QVERIFY(bench.Log().empty());
    bench.timers.TickAll();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x43, 11, 5})});
  }

  void signalsAreDrivenAtOnceAndPulsed() {
    Connected bench(4);
    bench.Run();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04, 0x14, 0x70, 0x91})});
    bench.ClearLog();
    auto* signal = Find<QComboBox>(bench.W(), "PinNameComboBox");
    // The level buttons stay disabled until a signal is chosen.
    QVERIFY(!Find<QRadioButton>(bench.W(), "PinState1Button")->isEnabled());
    signal->setCurrentIndex(0);  // TXD, driven at once to the current (low) level
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x43, 12, 2})});
    QVERIFY(Find<QRadioButton>(bench.W(), "PinState1Button")->isEnabled());
    bench.Click("PinState1Button");
    QCOMPARE(bench.Log().back(), ToBoard({0x43, 12, 3}));
    bench.ClearLog();
    bench.Click("PinStatePalseButton");
    QVERIFY2(bench.Log().empty(), "pulses start with the first tick");
    // Pulses run on a real `QTimer`, so this waits in real time until at least four transfers have
    // arrived.
    QTRY_VERIFY(bench.Log().size() >= 4);
    bench.Click("PinState0Button");  // stops the pulses and sends at once
    const Transfers pulses = bench.Log();
    // Each transfer except the last must alternate, starting with 2 at index 0: 2, 3, 2, 3 and so
    // on. The last one is the at-once send caused by the 0 button, checked separately.
    for (std::size_t i = 0; i + 1 < pulses.size(); ++i) {
      QCOMPARE(pulses[i], ToBoard({0x43, 12, static_cast<std::uint8_t>(i % 2 == 0 ? 2 : 3)}));
    }
    QCOMPARE(pulses.back(), ToBoard({0x43, 12, 2}));
    QVERIFY(!Find<QTimer>(bench.W(), "Timer1")->isActive());
    // Index 12 selects pin 21, which is driven at once to the level last chosen, still 2.
    signal->setCurrentIndex(12);  // D7: the new signal at the current level
    QCOMPARE(bench.Log().back(), ToBoard({0x43, 21, 2}));
  }

  void x1IsPolled() {
    Connected bench(5);
    auto* level = Find<QLabel>(bench.W(), "X1LevelInfo");
    // The board's X1 input is set low before the run, so the label must change from its initial
    // text once the first poll's reply arrives.
    bench.board->SetX1High(false);
    bench.Run();
    QCOMPARE(level->text(), QStringLiteral("Высокий"));  // until the first poll
    QTRY_COMPARE(level->text(), QStringLiteral("Низкий"));
    const Transfers log = bench.Log();
    // The log holds the run's opening transfer, then the poll request for pin 39, then the board's
    // one-byte reply.
    QCOMPARE(log[0], ToBoard({0x04, 0x14, 0x70, 0x91}));
    QCOMPARE(log[1], ToBoard({0x49, 39}));
    QCOMPARE(log[2], FromBoard({0x00}));
    bench.Stop();
    QVERIFY(!Find<QTimer>(bench.W(), "Timer2")->isActive());
    QCOMPARE(level->text(), QStringLiteral("Низкий"));  // the last level stays
  }

  // A board that goes quiet (stops answering) or away (takes no more
  // bytes) while X1 is polled or a signal pulses.
  void aLostLinkStopsTheTestAndDisconnects_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("writesFail");
    QTest::addColumn<bool>("lost");
    QTest::newRow("X1 polling, the board stops answering") << 5 << false << true;
    QTest::newRow("X1 polling, writes fail") << 5 << true << true;
    QTest::newRow("pulses, writes fail") << 4 << true << true;
    // Pulses only send: a board that still takes them is not lost.
    QTest::newRow("pulses, the board stops answering") << 4 << false << false;
  }
  void aLostLinkStopsTheTestAndDisconnects() {
    QFETCH(int, page);
    QFETCH(bool, writesFail);
    QFETCH(bool, lost);
    Connected bench(page);
    auto* level = Find<QLabel>(bench.W(), "X1LevelInfo");
    bench.Run();
    // Page 4 needs a signal chosen and pulsing before the link fails; page 5 is already polling.
    if (page == 4) {
      Find<QComboBox>(bench.W(), "PinNameComboBox")->setCurrentIndex(0);
      bench.Click("PinStatePalseButton");
      QVERIFY(Find<QTimer>(bench.W(), "Timer1")->isActive());
    } else {
      // Waits until a poll has been answered with `0x01`, so the link is known to work before the
      // fault is set.
      QTRY_VERIFY(!bench.Log().empty() && bench.Log().back() == FromBoard({0x01}));
      QCOMPARE(level->text(), QStringLiteral("Высокий"));
    }
    if (writesFail) {
      // With a write limit of zero, every later write through the drivers fails.
      bench.drivers->Faults().writeLimit = 0;
    } else {
      // The board keeps taking bytes but answers nothing.
      bench.board->StopAnswering();
    }
    // Clearing here lets the final check see only what was sent after the fault.
    bench.ClearLog();
    if (!lost) {
      // Pulses only write, so after 100 ms of real time a silent board has caused no state change
      // and no message.
      QTest::qWait(100);
      QCOMPARE(bench.W().State(), tolva::app::csTestRunning);
      QVERIFY(bench.messages.shown.empty());
      QVERIFY(Find<QTimer>(bench.W(), "Timer1")->isActive());
      return;
    }
    // Waits until the window has dropped back to `csFound`, with the link closed.
    QTRY_COMPARE(bench.W().State(), tolva::app::csFound);
    QCOMPARE(bench.messages.shown, std::vector<std::string>{"Связь с программатором потеряна."});
    QVERIFY(!Find<QTimer>(bench.W(), "Timer1")->isActive());
    QCOMPARE(Find<QTimer>(bench.W(), "Timer1")->interval(), 10);  // nominal again when stopped
    QVERIFY(!Find<QTimer>(bench.W(), "Timer2")->isActive());
    QCOMPARE(bench.link->Kind(), tolva::link::lkNone);
    QCOMPARE(Find<QLabel>(bench.W(), "StatusUsbState")->text(), QStringLiteral("найден"));
    QCOMPARE(Find<QLabel>(bench.W(), "StatusPgmModel")->text(), QString());
    QCOMPARE(level->text(), QStringLiteral("Высокий"));  // never the 0 of a dead link
    QVERIFY(bench.W().isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // Only a board that still takes writes can show the idle command last and its Vcc code back at
    // 0.
    if (!writesFail) {
      // A board that still listens is left idle: the idle command alone, last.
      QCOMPARE(bench.Log().back(), ToBoard({0x04}));
      QCOMPARE(bench.board->VccCode(), 0);
    }
    // Later timer ticks must not report the loss a second time.
    QTest::qWait(250);
    QCOMPARE(bench.messages.shown.size(), std::size_t{1});
  }

  void aLinkLostBeforeTheRunIsReportedAtTheRun() {
    Connected bench(0);
    // Writes already fail before the run, so the run itself finds the link lost and reports it
    // once.
    bench.drivers->Faults().writeLimit = 0;
    bench.Run();
    QCOMPARE(bench.W().State(), tolva::app::csFound);
    QCOMPARE(bench.messages.shown, std::vector<std::string>{"Связь с программатором потеряна."});
  }

  void exitDuringATestSendsTheReset() {
    Connected bench(0);
    // The window is shown first, so that its being hidden after the exit action proves it was
    // closed.
    bench.W().show();
    bench.Run();
    bench.ClearLog();
    Action(bench.W(), "MenuItemExit")->trigger();
    QCOMPARE(bench.Log(), Transfers{ToBoard({0x04})});
    QVERIFY(!bench.W().isVisible());
  }

  void spinEditsStepOnMultiplesWithinTheirRange() {
    Connected bench(0);
    auto* vcc = Find<QDoubleSpinBox>(bench.W(), "Vcc1Edit");
    // The edit starts at its maximum of 5.0, so a step up is refused.
    vcc->stepUp();
    QCOMPARE(vcc->value(), 5.0);  // past the maximum: refused
    vcc->stepDown();
    QCOMPARE(vcc->value(), 4.75);
    // A typed value off the 0.25 grid steps to the next multiple: up from 2.7 gives 2.75. Down
    // from 2.7 would give 2.5, which is below the range, so that step is refused.
    vcc->setValue(2.7);  // typed
    vcc->stepDown();
    QCOMPARE(vcc->value(), 2.7);
    vcc->stepUp();
    QCOMPARE(vcc->value(), 2.75);
    vcc->stepDown();
    QCOMPARE(vcc->value(), 2.75);  // 2.5 is outside the range
    vcc->setValue(3.1);
    // 3.1 steps up to 3.25, the next multiple, not 3.35.
    vcc->stepUp();
    QCOMPARE(vcc->value(), 3.25);
    auto* vpp = Find<QDoubleSpinBox>(bench.W(), "Vpp2Edit");
    // Vpp goes from 12.5 to 13.0, its top, where a further step is refused.
    vpp->setValue(12.5);
    vpp->stepUp();
    QCOMPARE(vpp->value(), 13.0);
    vpp->stepUp();
    QCOMPARE(vpp->value(), 13.0);
  }

  void feedbackUsesTheLocaleSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("vcc");
    QTest::addColumn<QString>("xvcc");
    QTest::newRow("C") << QLocale::c() << "2.04"
                       << "0.00/0.00";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "2,04"
                             << "0,00/0,00";
  }
  void feedbackUsesTheLocaleSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(QString, vcc);
    QFETCH(QString, xvcc);
    // The default is set before the bench is built, so the window creates its texts with this
    // locale's separator.
    QLocale::setDefault(locale);
    Connected bench(2);
    bench.Run();
    QCOMPARE(bench.Text("VccLoop1Edit"), vcc);
    QCOMPARE(bench.Text("XVccAdc1Edit"), xvcc);
  }

  // The spin edits write the locale's separator and take either one typed:
  // "4,5" and "4.5" both set 4.50 V on the board.
  void spinEditsTakeAPointOrAComma_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QTest::newRow("Russian, comma") << russian << "4,5"
                                    << "4,50";
    QTest::newRow("Russian, point") << russian << "4.5"
                                    << "4,50";
    QTest::newRow("C, comma") << QLocale::c() << "4,5"
                              << "4.50";
  }
  void spinEditsTakeAPointOrAComma() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(locale);
    Connected bench(0);
    bench.Run();
    auto* vcc = Find<tolva::app::VoltageSpinBox>(*bench.window_, "Vcc1Edit");
    // Selecting all first makes the typed text replace the current value; Return commits it.
    vcc->selectAll();
    QTest::keyClicks(vcc, typed);
    QTest::keyClick(vcc, Qt::Key_Return);
    QCOMPARE(vcc->value(), 4.5);
    QCOMPARE(vcc->text(), shown);
    // The board's stored code is compared with the protocol's own conversion of 4.5 V rather than
    // a literal.
    QCOMPARE(bench.board->VccCode(),
             tolva::protocol::VoltageCode(4.5, tolva::protocol::kVccCodesPerVolt));
  }
};

QTEST_MAIN(TestBenchWindowTest)
#include "test_bench_window_test.moc"
