// The window for a keyboard and a desktop: shortcuts that work only while
// their actions are enabled, mnemonic letters on every menu entry, names
// for assistive tools on the controls without a label, the program's icon.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

#include "window_bench.h"

using tolva::app::TCheckerState;
using tolva::app::TfTolvaDuzere;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// A shown window brought to `state` the way a user gets there.
struct InState : Bench {
  // Each step runs for its own state and every later one, so the `>=` tests depend on the enum's
  // order. For csTestRunning the bench attaches the virtual board, opens, shows and activates the
  // window, connects, picks row 0 and runs. Only csNoProgrammer opens the window without a board.
  explicit InState(TCheckerState state) {
    if (state != tolva::app::csNoProgrammer) AttachVirtualBoard();
    window_ = &Open();
    window_->show();
    window_->activateWindow();
    // The window reaches each state through its actions and the list, as a user's clicks would,
    // rather than having its state set directly.
    if (state >= tolva::app::csConnected) Action(*window_, "ActionConnect")->trigger();
    if (state >= tolva::app::csTestSelected)
      Find<QListWidget>(*window_, "TestListBox")->setCurrentRow(0);
    if (state >= tolva::app::csTestRunning) Action(*window_, "ActionRun")->trigger();
  }
  TfTolvaDuzere* window_ = nullptr;
};

// Returns the lower-cased letter after the first '&'. For "E&xit the program", `at` is 1 and the
// result is "x". It returns an empty string when there is no '&' or the '&' is the last character,
// and the callers treat that as a failure.
QString Mnemonic(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at < 0 || at + 1 >= text.size() ? QString() : text.mid(at + 1, 1).toLower();
}

}  // namespace

class KeyboardWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The C locale makes number formatting the same on every machine.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // Keys, modifiers and states are stored as plain ints and cast back in the test. Most keys
  // appear twice: once in a state where the action is enabled and must fire, and once where it is
  // disabled and must not.
  void shortcutsWorkOnlyWhileTheirActionIsEnabled_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("triggers");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    using namespace tolva::app;
    QTest::newRow("F9 runs a chosen test")
        << int(Qt::Key_F9) << none << "ActionRun" << int(csTestSelected) << true;
    QTest::newRow("F9 without a chosen test")
        << int(Qt::Key_F9) << none << "ActionRun" << int(csConnected) << false;
    QTest::newRow("F9 while running")
        << int(Qt::Key_F9) << none << "ActionRun" << int(csTestRunning) << false;
    QTest::newRow("Shift+F9 stops")
        << int(Qt::Key_F9) << shift << "ActionStop" << int(csTestRunning) << true;
    QTest::newRow("Shift+F9 with nothing running")
        << int(Qt::Key_F9) << shift << "ActionStop" << int(csTestSelected) << false;
    QTest::newRow("F5 scans") << int(Qt::Key_F5) << none << "ActionScanUsb" << int(csNoProgrammer)
                              << true;
    QTest::newRow("F5 while connected")
        << int(Qt::Key_F5) << none << "ActionScanUsb" << int(csConnected) << false;
    QTest::newRow("Ctrl+K connects")
        << int(Qt::Key_K) << ctrl << "ActionConnect" << int(csFound) << true;
    QTest::newRow("Ctrl+K with no board")
        << int(Qt::Key_K) << ctrl << "ActionConnect" << int(csNoProgrammer) << false;
    QTest::newRow("Ctrl+D disconnects")
        << int(Qt::Key_D) << ctrl << "ActionDisconnect" << int(csTestSelected) << true;
    QTest::newRow("Ctrl+D while running")
        << int(Qt::Key_D) << ctrl << "ActionDisconnect" << int(csTestRunning) << false;
  }
  void shortcutsWorkOnlyWhileTheirActionIsEnabled() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    QFETCH(int, state);
    QFETCH(bool, triggers);
    // The window is brought to the state the row names. The check on the next line confirms it got
    // exactly there, so a failure points at the setup and not at the shortcut.
    InState bench(static_cast<TCheckerState>(state));
    QCOMPARE(int(bench.window_->State()), state);
    // The key click must land on the active window, where the window's shortcuts apply.
    QVERIFY(QTest::qWaitForWindowActive(bench.window_));
    // The spy counts only `triggered`, so an action that is disabled but still reacts some other
    // way is not counted here. The state check below covers that case.
    QSignalSpy triggered(Action(*bench.window_, action.toLatin1().constData()),
                         &QAction::triggered);
    QTest::keyClick(bench.window_, static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(triggered.count(), triggers ? 1 : 0);
    // A shortcut that must not fire must also leave the state as it was.
    if (!triggers) QCOMPARE(int(bench.window_->State()), state);
  }

  // Runs one full cycle by keyboard only: Ctrl+K from csFound to csConnected, choosing row 1, F9
  // to csTestRunning, Up on the focused Vpp field, Shift+F9 back to csTestSelected, and Ctrl+D
  // back to csFound.
  void theShortcutsTakeTheBenchThroughATest() {
    InState bench(tolva::app::csFound);
    QVERIFY(QTest::qWaitForWindowActive(bench.window_));
    TfTolvaDuzere& w = *bench.window_;
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(w.State(), tolva::app::csConnected);
    Find<QListWidget>(w, "TestListBox")->setCurrentRow(1);
    QTest::keyClick(&w, Qt::Key_F9);
    QCOMPARE(w.State(), tolva::app::csTestRunning);
    // The keyboard is on the running page: Up raises Vpp at once.
    auto* vpp = Find<QAbstractSpinBox>(w, "Vpp2Edit");
    // Starting the test must put the focus on Vpp2Edit, so Up reaches it without a click.
    QCOMPARE(QApplication::focusWidget(), vpp);
    const QString before = vpp->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // The failure message shows the text the spin box ended up with.
    QVERIFY2(vpp->text() != before, qPrintable(vpp->text()));
    QTest::keyClick(&w, Qt::Key_F9, Qt::ShiftModifier);
    QCOMPARE(w.State(), tolva::app::csTestSelected);
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.State(), tolva::app::csFound);
  }

  // Each menu and each entry of a menu has its own letter within its menu.
  void everyMenuEntryHasItsOwnMnemonic() {
    // No board is attached; only the menu texts are read.
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    auto* bar = Find<QMenuBar>(window, "SpTBXToolbar1");
    QStringList barLetters;
    // Bar titles must have letters that differ among themselves. Entries must have letters that
    // differ only within their own menu, so the same letter may appear in two menus.
    for (QAction* title : bar->actions()) {
      const QString letter = Mnemonic(title->text());
      QVERIFY2(!letter.isEmpty(), qPrintable(title->text()));
      QVERIFY2(!barLetters.contains(letter), qPrintable(title->text()));
      barLetters << letter;
      QStringList letters;
      for (QAction* entry : title->menu()->actions()) {
        // Separators carry no text and so have no letter to check.
        if (entry->isSeparator()) continue;
        const QString own = Mnemonic(entry->text());
        QVERIFY2(!own.isEmpty(), qPrintable(entry->text()));
        QVERIFY2(!letters.contains(own), qPrintable(entry->text()));
        letters << own;
      }
    }
    // The bar holds exactly two menus; adding or losing one fails here.
    QCOMPARE(barLetters.size(), 2);
  }

  // What an assistive tool reads for each control that shows no text of its own.
  void controlsWithoutALabelHaveNames() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    // The test pages are prepared first, so the search below also covers the spin boxes and combo
    // boxes they hold.
    window.PrepareTestPages();
    QList<QWidget*> controls;
    for (auto* spin : window.findChildren<QAbstractSpinBox*>()) controls << spin;
    for (auto* combo : window.findChildren<QComboBox*>()) controls << combo;
    for (const char* name : {"InfoText", "TestListBox", "X1LevelInfo", "TolvaImageSch",
                             "TolvaImagePcb", "VccLoop1Edit", "VppLoop2Edit", "XVccAdc1Edit"}) {
      controls << Find<QWidget>(window, name);
    }
    for (QWidget* control : controls) {
      // A control without an accessible interface fails before its Name is read. Each failure
      // message names the control by its objectName.
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      QVERIFY2(accessible != nullptr, qPrintable(control->objectName()));
      QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
  }

  void theWindowCarriesTheProgramIcon() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    // The window icon is rendered at 32×32 in ARGB32. Images compare equal only with the same
    // size, format and pixels, so the resource image must itself be 32×32.
    const QImage shown =
        window.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage chip =
        QImage(QStringLiteral(":/icons/icon_10.png")).convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so without this check a missing resource and a missing icon
    // would pass together.
    QVERIFY(!chip.isNull());
    QCOMPARE(shown, chip);
  }
};

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(KeyboardWindowTest)
#include "keyboard_window_test.moc"
