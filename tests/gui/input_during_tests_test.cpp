// The window at the bench while a test runs: typing, arrow keys and the
// signal drop-down work with real key and mouse events, the window refuses
// input only while a command is on its way, keeps its look and focus, and
// shows the busy cursor only when the board keeps it waiting.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "link/transfer_trace.h"
#include "window_bench.h"

using tolva::sim::LoggedTransfer;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;
using Transfers = std::vector<LoggedTransfer>;

namespace {

LoggedTransfer ToBoard(std::vector<std::uint8_t> bytes) {
  return {true, std::move(bytes)};
}

// Runs a probe while each command is on the wire, inside the send.
class SendProbe final : public tolva::link::TransferTrace {
 public:
  explicit SendProbe(std::function<void()> probe) : probe_(std::move(probe)) {}
  void Transfer(tolva::link::TransferDirection direction, std::span<const std::uint8_t>) override {
    if (direction == tolva::link::TransferDirection::kToBoard) probe_();
  }

 private:
  std::function<void()> probe_;
};

// A shown, active window connected to the virtual board, running test `row`.
struct Running : Bench {
  explicit Running(int row) {
    AttachVirtualBoard();
    window_ = &Open();
    window_->show();
    window_->activateWindow();
    Action(*window_, "ActionConnect")->trigger();
    Find<QListWidget>(*window_, "TestListBox")->setCurrentRow(row);
    Action(*window_, "ActionRun")->trigger();
    board->ClearLog();
  }
  tolva::app::TfTolvaDuzere& W() { return *window_; }
  tolva::app::TfTolvaDuzere* window_ = nullptr;
};

void ClickToFocus(QWidget& widget) {
  QWidget* target = widget.findChild<QLineEdit*>();
  QTest::mouseClick(target != nullptr ? target : &widget, Qt::LeftButton);
}

}  // namespace

class InputDuringTestsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void typingAndArrowKeysReachTheBoard() {
    Running bench(0);
    QVERIFY(QTest::qWaitForWindowActive(&bench.W()));
    auto* vcc = Find<QDoubleSpinBox>(bench.W(), "Vcc1Edit");
    ClickToFocus(*vcc);
    QCOMPARE(QApplication::focusWidget(), vcc);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3.5"));
    QCOMPARE(vcc->value(), 3.5);
    QCOMPARE(QApplication::focusWidget(), vcc);
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(vcc->value(), 4.25);
    QCOMPARE(QApplication::focusWidget(), vcc);
    // Each change of the value is sent as it is made: "3", "3.5", then three steps.
    QCOMPARE(bench.board->Log(),
             (Transfers{ToBoard({0x14, 0x43, 0x8A}), ToBoard({0x14, 0x4E, 0xCC}),
                        ToBoard({0x14, 0x54, 0x6D}), ToBoard({0x14, 0x5A, 0x0E}),
                        ToBoard({0x14, 0x5F, 0xAE})}));
    QCOMPARE(Find<QLineEdit>(bench.W(), "VccLoop1Edit")->text(), QStringLiteral("1.74"));
  }

  void theDropDownStaysOpenDuringPulses() {
    Running bench(4);
    QVERIFY(QTest::qWaitForWindowActive(&bench.W()));
    auto* signal = Find<QComboBox>(bench.W(), "PinNameComboBox");
    signal->setCurrentIndex(0);  // TXD
    QTest::mouseClick(Find<QRadioButton>(bench.W(), "PinStatePalseButton"), Qt::LeftButton);
    QTRY_VERIFY(bench.board->Log().size() >= 3);
    QTest::mouseClick(signal, Qt::LeftButton);
    QTRY_VERIFY(signal->view()->isVisible());
    const std::size_t opened = bench.board->Log().size();
    QTRY_VERIFY(bench.board->Log().size() >= opened + 8);  // ticks go on underneath
    QVERIFY(signal->view()->isVisible());
    // The open list takes keys: MISO is two rows down.
    QTest::keyClick(signal->view(), Qt::Key_Down);
    QTest::keyClick(signal->view(), Qt::Key_Down);
    QTest::keyClick(signal->view(), Qt::Key_Return);
    QTRY_VERIFY(!signal->view()->isVisible());
    QCOMPARE(signal->currentIndex(), 2);
    QTRY_VERIFY(bench.board->Log().back().bytes[1] == 16);  // the pulses move to MISO
    const Transfers log = bench.board->Log();
    for (std::size_t i = 1; i < log.size(); ++i) {
      const auto& previous = log[i - 1].bytes;
      const auto& command = log[i].bytes;
      QCOMPARE(command.size(), std::size_t{3});
      QCOMPARE(command[0], std::uint8_t{0x43});
      if (command[1] == previous[1]) QVERIFY(command[2] != previous[2]);  // each tick toggles
    }
  }

  // While a command is on the wire the window keeps its look and focus, shows
  // no busy cursor, and a key pressed meanwhile does not reach it.
  void inputIsRefusedOnlyWhileACommandIsSent() {
    Running bench(0);
    QVERIFY(QTest::qWaitForWindowActive(&bench.W()));
    auto* vcc = Find<QDoubleSpinBox>(bench.W(), "Vcc1Edit");
    ClickToFocus(*vcc);
    struct Seen {
      bool enabled = false;
      bool focused = false;
      bool busyCursor = true;
      double afterKey = 0;
    };
    std::vector<Seen> seen;
    SendProbe probe([&] {
      Seen s;
      s.enabled = bench.W().isEnabled() && vcc->isEnabled();
      s.focused = QApplication::focusWidget() == vcc;
      s.busyCursor = QApplication::overrideCursor() != nullptr;
      QTest::keyClick(vcc, Qt::Key_Down);
      s.afterKey = vcc->value();
      seen.push_back(s);
    });
    bench.link->SetTrace(&probe);
    QTest::keyClick(vcc, Qt::Key_Down);  // 4.75, sent
    bench.link->SetTrace(nullptr);
    QCOMPARE(seen.size(), std::size_t{1});
    QVERIFY(seen[0].enabled);
    QVERIFY(seen[0].focused);
    QVERIFY(!seen[0].busyCursor);
    QCOMPARE(seen[0].afterKey, 4.75);  // the key pressed meanwhile was refused
    QCOMPARE(bench.board->Log(), Transfers{ToBoard({0x14, 0x6A, 0xF0})});
    QTest::keyClick(vcc, Qt::Key_Down);  // and keys work again afterwards
    QCOMPARE(vcc->value(), 4.5);
  }

  // A poll that waits for a silent board shows the busy cursor once it has
  // waited 100 ms, and takes it away when the wait ends.
  void theBusyCursorShowsOnlyInALongWait() {
    Running bench(5);
    std::vector<std::pair<std::uint32_t, bool>> pauses;  // length, busy cursor at its start
    bench.clock.onSleep = [&](std::uint32_t ms) {
      pauses.emplace_back(ms, QApplication::overrideCursor() != nullptr);
    };
    bench.board->StopAnswering();
    QTRY_VERIFY(!pauses.empty());
    bench.clock.onSleep = nullptr;
    QVERIFY(pauses.size() >= 2);
    QVERIFY2(!pauses[0].second && pauses[0].first <= 100, "no busy cursor before 100 ms");
    QVERIFY(pauses[1].second);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(bench.W().isEnabled());
  }
};

QTEST_MAIN(InputDuringTestsTest)
#include "input_during_tests_test.moc"
