// The checker window driven as a user drives it, over a machine in memory.

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/connect_item.h"
#include "window_bench.h"

using tolva::app::TCheckerState;
using tolva::app::TfTolvaDuzere;
namespace platform = tolva::platform;

using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

// Qt Test fixture for the checker window. Each test slot builds its own Bench, so the only setting
// shared between slots is the locale fixed in initTestCase.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Forces a checker state directly, skipping the scan or connect steps that would otherwise lead
  // to it.
  static void SetState(TfTolvaDuzere& window, TCheckerState state) { window.SetState(state); }
  // Passes the window itself as the root. As labelsFollowTheirControl shows, every label attached
  // to a control then copies that control's enabled and hidden state.
  static void EnableLabels(TfTolvaDuzere& window) { window.EnableLabels(&window); }
  // A negative row clears the selection, which returns a connected window to csConnected. Any
  // other row makes that test current, which selects it.
  static void Select(TfTolvaDuzere& window, int row) {
    auto* list = Find<QListWidget>(window, "TestListBox");
    if (row < 0) {
      list->clearSelection();
    } else {
      list->setCurrentRow(row);
    }
  }
  // Builds one "text:tag" string per menu action. Actions that are not ConnectItems get tag -1, so
  // the tests can compare whole menus at once, e.g. "USB#A001:0".
  static QStringList ItemCaptions(QMenu* menu) {
    QStringList captions;
    for (QAction* item : menu->actions()) {
      auto* connectItem = qobject_cast<tolva::app::ConnectItem*>(item);
      captions
          << QStringLiteral("%1:%2").arg(item->text()).arg(connectItem ? connectItem->Tag() : -1);
    }
    return captions;
  }
  // Returns the menu hung on the toolbar's split button. The tests compare it against the menu
  // bar's MenuSubmenuConnect submenu, which must list the same items.
  static QMenu* ToolMenu(QWidget& window) {
    return Find<QToolButton>(window, "ToolSubmenuConnect")->menu();
  }

 private slots:
  // The C locale is set once, so anything the window formats with the default locale does not
  // depend on the machine running the tests.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // No board or port is added, so the opening scan finds nothing. Only the scan, exit, about and
  // site actions may be used, and the list label stays disabled.
  void opensWithoutProgrammer() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(window.State(), tolva::app::csNoProgrammer);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tolva Duzere"));
    const char* enabled[] = {"ActionScanUsb", "ActionExit", "ActionAbout", "ActionSite"};
    const char* disabled[] = {"ActionConnect", "ActionDisconnect", "ActionRun", "ActionStop"};
    for (const char* name : enabled) QVERIFY2(Action(window, name)->isEnabled(), name);
    for (const char* name : disabled) QVERIFY2(!Action(window, name)->isEnabled(), name);
    QVERIFY(Find<QTextBrowser>(window, "InfoText")
                ->toPlainText()
                .contains(QStringLiteral("Установить связь")));
    // -1 means no test page is active.
    QCOMPARE(window.ActiveTestPage(), -1);
    QVERIFY(!Find<QLabel>(window, "TestListBoxLabel")->isEnabled());
  }

  void layoutFacts() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(Action(window, "ActionExit")->text(), QStringLiteral("Выйти"));
    QCOMPARE(Action(window, "MenuItemExit")->text(), QStringLiteral("Вы&йти из программы"));
    auto* list = Find<QListWidget>(window, "TestListBox");
    // Six tests are listed; the last one is the X1 input.
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->item(5)->text(), QStringLiteral("Вход X1"));
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 18);
    // The test pages are built when first needed: the window shows none at start.
    QVERIFY(window.findChild<QStackedWidget*>(QStringLiteral("TestPageControl")) == nullptr);
    QCOMPARE(window.ActiveTestPage(), -1);
    // Builds the stacked pages on demand. Building them selects none, so ActiveTestPage is still
    // -1 afterwards.
    window.PrepareTestPages();
    QCOMPARE(Find<QStackedWidget>(window, "TestPageControl")->count(), 7);  // six tests and none
    QCOMPARE(window.ActiveTestPage(), -1);
    auto* timer1 = Find<QTimer>(window, "Timer1");
    auto* timer2 = Find<QTimer>(window, "Timer2");
    // The fast timer ticks every 10 ms and the slow one every 200 ms. Neither runs in a freshly
    // opened window.
    QCOMPARE(timer1->interval(), 10);
    QCOMPARE(timer2->interval(), 200);
    QVERIFY(!timer1->isActive() && !timer2->isActive());
    for (const char* name : {"ActionScanUsb", "ActionConnect", "ActionRun", "ActionSite"}) {
      QVERIFY2(!Action(window, name)->icon().isNull(), name);
    }
    // The pin combo box starts with nothing chosen.
    QCOMPARE(Find<QComboBox>(window, "PinNameComboBox")->currentIndex(), -1);
    QCOMPARE(Find<QLabel>(window, "X1LevelInfo")->text(), QStringLiteral("Высокий"));
  }

  // Each expected string packs ten flags in the order of the column comment, with groups split by
  // spaces. For example, csFound "1101 01 00 00" means scan, connect and the submenus are on while
  // disconnect is off. The list is disabled and italic, run and stop are off, and both panels are
  // hidden.
  void stateTable_data() {
    QTest::addColumn<int>("state");
    // scan, connect, disconnect, submenus, list enabled, list italic, run, stop, run panel, halt
    // panel
    QTest::addColumn<QString>("expected");
    // The state numbers 0 to 4 follow the enumerator order. The test casts them to TCheckerState
    // and also compares State() against them as ints.
    QTest::newRow("csNoProgrammer") << 0 << "1000 01 00 00";
    QTest::newRow("csFound") << 1 << "1101 01 00 00";
    QTest::newRow("csConnected") << 2 << "0011 10 00 00";
    QTest::newRow("csTestSelected") << 3 << "0011 10 10 01";
    QTest::newRow("csTestRunning") << 4 << "0001 01 01 10";
  }
  void stateTable() {
    QFETCH(int, state);
    QFETCH(QString, expected);
    Bench bench;
    // One board makes the window open in csFound.
    bench.AddBoard("A001");
    TfTolvaDuzere& window = bench.Open();  // csFound: the submenus are enabled
    auto* list = Find<QListWidget>(window, "TestListBox");
    // Passing through csConnected and selecting row 2 leaves a selection behind. That lets the
    // test see whether the target state clears it or keeps it: only state 3 keeps one selected
    // item.
    SetState(window, tolva::app::csConnected);
    list->setCurrentRow(2);  // csTestSelected, with a selection to clear or keep
    SetState(window, static_cast<TCheckerState>(state));
    // The window is shown because a child of a hidden window never reports isVisible, so the panel
    // bits would always read 0.
    window.show();
    const auto bit = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
    QString actual;
    actual += bit(Action(window, "ActionScanUsb")->isEnabled());
    actual += bit(Action(window, "ActionConnect")->isEnabled());
    actual += bit(Action(window, "ActionDisconnect")->isEnabled());
    actual += bit(Find<QMenu>(window, "MenuSubmenuConnect")->isEnabled());
    actual += QLatin1Char(' ');
    actual += bit(list->isEnabled());
    actual += bit(list->font().italic());
    actual += QLatin1Char(' ');
    actual += bit(Action(window, "ActionRun")->isEnabled());
    actual += bit(Action(window, "ActionStop")->isEnabled());
    actual += QLatin1Char(' ');
    actual += bit(Find<QWidget>(window, "TestRunPanel")->isVisible());
    actual += bit(Find<QWidget>(window, "TestHaltPanel")->isVisible());
    QCOMPARE(actual, expected);
    QCOMPARE(window.State(), state);
    QCOMPARE(list->selectedItems().size(), state == 3 ? 1 : 0);
    // A disabled list must take the application's Button colour as its base, and an enabled one
    // the normal Base colour.
    const QPalette::ColorRole face = list->isEnabled() ? QPalette::Base : QPalette::Button;
    QCOMPARE(list->palette().color(QPalette::Base), QApplication::palette().color(face));
    // The split button follows a stricter rule than the MenuSubmenuConnect bit. For example, in
    // csConnected the submenu bit is 1 but the tool button is off, because it is enabled only in
    // csFound.
    QCOMPARE(Find<QToolButton>(window, "ToolSubmenuConnect")->isEnabled(), state == 1);
    QCOMPARE(Find<QLabel>(window, "TestListBoxLabel")->isEnabled(), list->isEnabled());
    QVERIFY(Action(window, "ActionExit")->isEnabled());
  }

  // VccLoop1Label is attached to VccLoop1Edit, while Vcc1Label is attached to nothing. Disabling
  // and hiding the edit must carry over to its label, re-enabling and showing it must carry back,
  // and the free label keeps its own disabled state.
  void labelsFollowTheirControl() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    window.PrepareTestPages();
    auto* loopEdit = Find<QWidget>(window, "VccLoop1Edit");
    auto* loopLabel = Find<QLabel>(window, "VccLoop1Label");
    auto* freeLabel = Find<QLabel>(window, "Vcc1Label");  // not attached: left alone
    loopEdit->setEnabled(false);
    loopEdit->hide();
    freeLabel->setEnabled(false);
    EnableLabels(window);
    QVERIFY(!loopLabel->isEnabled());
    QVERIFY(loopLabel->isHidden());
    QVERIFY(!freeLabel->isEnabled());
    loopEdit->setEnabled(true);
    loopEdit->show();
    EnableLabels(window);
    QVERIFY(loopLabel->isEnabled());
    QVERIFY(!loopLabel->isHidden());
  }

  // The enumeration yields a board, a parallel port and another board, in that order. Only the USB
  // entries get menu items, and each item's tag is its index in the port list. So A001 gets tag 0
  // and A002 gets tag 2, while LPT1 at index 1 gets no item.
  void connectItemsForUsbEntriesOnly() {
    Bench bench;
    bench.AddBoard("A001");
    bench.AddParallelPort(0, 0x378);
    bench.AddBoard("A002");
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(window.State(), tolva::app::csFound);
    // Member index 0 of every class first: A001, then the port, then A002.
    const auto* list = window.PortList().get();
    QCOMPARE(list->Count(), 3u);
    QCOMPARE(QString::fromStdString(list->Name(1)), QStringLiteral("LPT1"));
    const QStringList expected{QStringLiteral("USB#A001:0"), QStringLiteral("USB#A002:2")};
    QCOMPARE(ItemCaptions(ToolMenu(window)), expected);
    QCOMPARE(ItemCaptions(Find<QMenu>(window, "MenuSubmenuConnect")), expected);
    QAction* item = ToolMenu(window)->actions().first();
    QVERIFY(item->isEnabled());
    // Once connected, the items are disabled along with the connect action.
    SetState(window, tolva::app::csConnected);
    QVERIFY(!item->isEnabled());  // items follow the connect action
  }

  // With a single board the caption is the bare "USB:0". A rescan must delete the old actions
  // rather than reuse them, which the QPointer detects by becoming null.
  void rescanReplacesItems() {
    Bench bench;
    bench.AddBoard("A001");
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(ItemCaptions(ToolMenu(window)), QStringList{QStringLiteral("USB:0")});
    QPointer<QAction> old = ToolMenu(window)->actions().first();
    bench.AddBoard("B002");
    Action(window, "ActionScanUsb")->trigger();
    QVERIFY(old.isNull());
    QCOMPARE(ItemCaptions(ToolMenu(window)).size(), 2);

    // Replacing the machine with an empty enumeration removes every device. The next scan
    // therefore drops the window back to csNoProgrammer and empties both menus.
    bench.machine = platform::MemoryDeviceEnumeration();
    Action(window, "ActionScanUsb")->trigger();
    QCOMPARE(window.State(), tolva::app::csNoProgrammer);
    QVERIFY(ToolMenu(window)->actions().isEmpty());
    QVERIFY(Find<QMenu>(window, "MenuSubmenuConnect")->actions().isEmpty());
  }

  // A parallel port alone is enough for csFound with connect enabled, even though the menus stay
  // empty.
  void parallelPortsOnlyGiveFoundWithEmptyMenus() {
    Bench bench;
    bench.AddParallelPort(0, 0x378);
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(window.State(), tolva::app::csFound);
    QVERIFY(ToolMenu(window)->actions().isEmpty());
    QVERIFY(Action(window, "ActionConnect")->isEnabled());
  }

  // The sizes force a per-dimension maximum. For example, "one of each" pairs 700x300 with
  // 500x500, so the page must become 700x500. Invalid sizes in the last row mean the drawings
  // shipped in the resources are used.
  void windowFitsTheLargerDrawing_data() {
    QTest::addColumn<QSize>("schematic");
    QTest::addColumn<QSize>("assembly");
    QTest::newRow("both larger") << QSize(900, 700) << QSize(850, 760);
    QTest::newRow("both smaller") << QSize(560, 330) << QSize(520, 350);
    QTest::newRow("one of each") << QSize(700, 300) << QSize(500, 500);
    QTest::newRow("shipped drawings") << QSize() << QSize();
  }
  void windowFitsTheLargerDrawing() {
    QFETCH(QSize, schematic);
    QFETCH(QSize, assembly);
    Bench bench;
    tolva::app::WindowServices services;
    if (schematic.isValid()) {
      services.schematic = QPixmap(schematic);
      services.assembly = QPixmap(assembly);
    } else {
      // The expected size is read from the resource files themselves, so the test holds whatever
      // drawings are shipped.
      schematic = QPixmap(QStringLiteral(":/drawings/schematic.png")).size();
      assembly = QPixmap(QStringLiteral(":/drawings/assembly.png")).size();
    }
    TfTolvaDuzere& window = bench.Open(services);
    window.show();
    // Widget sizes are final only once the window has been laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every page has exactly the room that the larger drawing needs.
    const QSize page = Find<QWidget>(window, "TabSheetTest")->size();
    QCOMPARE(page, schematic.expandedTo(assembly));
    // When the minimum size equals the maximum size, the window size is fixed.
    QCOMPARE(window.minimumSize(), window.maximumSize());  // the user cannot resize it
    QCOMPARE(Find<QWidget>(window, "TestRunPanel")->height(), 54);
  }

  // The instructions are held back while the window is being built and
  // laid out once when it is shown, at the width the pane is shown with.
  void theInstructionsAreLaidOutAtTheirShownWidth() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    auto* info = Find<QTextBrowser>(window, "InfoText");
    // Counts documentSizeChanged emissions. The connection is made before show(), so any relayout
    // during showing would be counted, and exactly one is allowed.
    int layouts = 0;
    connect(info->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [&layouts] { ++layouts; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(info->document()->textWidth(), static_cast<qreal>(info->viewport()->width()));
    QCOMPARE(layouts, 1);
    // The window is not connected here, yet choosing row 1 programmatically still swaps the
    // document. The new document must be laid out at once at the viewport's width.
    Select(window, 1);  // a new document is laid out at once, at the same width
    QCOMPARE(info->document()->textWidth(), static_cast<qreal>(info->viewport()->width()));
  }

  // Each of the six rows must select its own page, whose index equals the row. It must also show a
  // text different from the introduction and from every earlier test's text.
  void choosingATestShowsItsPageAndDocument() {
    Bench bench;
    bench.AddBoard("A001");
    TfTolvaDuzere& window = bench.Open();
    SetState(window, tolva::app::csConnected);
    auto* info = Find<QTextBrowser>(window, "InfoText");
    const QString introduction = info->toPlainText();
    QStringList documents{introduction};
    // documents[0] holds the introduction, so row r's text lands at index r + 1; index 6 is the X1
    // test.
    for (int row = 0; row < 6; ++row) {
      Select(window, row);
      QCOMPARE(window.State(), tolva::app::csTestSelected);
      QCOMPARE(window.ActiveTestPage(), row);
      QVERIFY(!documents.contains(info->toPlainText()));
      documents << info->toPlainText();
    }
    QVERIFY(documents[6].contains(QStringLiteral("7")));  // the X1 overvoltage warning
    // Clearing the selection returns the window to csConnected, with no page and the introduction
    // text again.
    Select(window, -1);
    QCOMPARE(window.State(), tolva::app::csConnected);
    QCOMPARE(window.ActiveTestPage(), -1);
    QCOMPARE(info->toPlainText(), introduction);
  }

  void missingDocumentIsReportedInPlace() {
    QTemporaryDir documents;
    // The temporary folder holds only the introduction file, so every test document is missing.
    QFile introduction(documents.filePath(QStringLiteral("test_00.html")));
    QVERIFY(introduction.open(QIODevice::WriteOnly));
    introduction.write("<p>Добро пожаловать</p>");
    introduction.close();
    Bench bench;
    bench.AddBoard("A001");
    tolva::app::WindowServices services;
    services.documentsRoot = documents.path();
    TfTolvaDuzere& window = bench.Open(services);
    auto* info = Find<QTextBrowser>(window, "InfoText");
    QCOMPARE(info->toPlainText(), QStringLiteral("Добро пожаловать"));  // letter case ignored
    SetState(window, tolva::app::csConnected);
    // Row 3 looks for test_04, one more than the row, which does not exist. The window puts a
    // not-found notice in the text pane instead of the document.
    Select(window, 3);
    QCOMPARE(window.State(), tolva::app::csTestSelected);
    QCOMPARE(window.ActiveTestPage(), 3);
    QCOMPARE(info->toPlainText(), QStringLiteral("Инструкция «test_04» не найдена в программе."));
  }

  // Reads a status bar label's text by its object name.
  static QString StatusText(QWidget& window, const char* name) {
    return Find<QLabel>(window, name)->text();
  }

  // The virtual board shows up as one USB entry, and triggering its menu item connects. The status
  // bar shows the model and versions, no message is shown, the busy cursor is gone, and the test
  // list opens.
  void connectingShowsTheModel() {
    Bench bench;
    bench.AttachVirtualBoard();
    TfTolvaDuzere& window = bench.Open();
    QCOMPARE(ItemCaptions(ToolMenu(window)), QStringList{QStringLiteral("USB:0")});
    ToolMenu(window)->actions().first()->trigger();
    QCOMPARE(window.State(), tolva::app::csConnected);
    QCOMPARE(StatusText(window, "StatusUsbHeader"), QStringLiteral("USB"));
    QCOMPARE(StatusText(window, "StatusUsbState"), QStringLiteral("подключен"));
    QCOMPARE(StatusText(window, "StatusPgmModel"),
             QStringLiteral("Norvalis-Tolva версия 1.2.3, зарузчик 2.1"));
    QVERIFY(bench.messages.shown.empty());
    QVERIFY(bench.link->IsUsbLink());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(Find<QListWidget>(window, "TestListBox")->isEnabled());
  }

  // With hardwareId 2, the model part of the status falls back to the default name. The version
  // and loader numbers are still shown.
  void unknownIdentificationGivesTheDefaultModelName() {
    Bench bench;
    tolva::sim::BoardProfile profile;
    profile.hardwareId = 2;
    bench.AttachVirtualBoard(profile);
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    QCOMPARE(StatusText(window, "StatusPgmModel"),
             QStringLiteral("Zezuda Model версия 1.2.3, зарузчик 2.1"));
  }

  // Three identification failures are tested. The first is a foreign signature. The second is the
  // expected TVX signature with a nonzero status, whose message still quotes the signature. The
  // third replaces the notice bytes, which gives the generic connection message.
  void failedIdentificationStaysFound_data() {
    QTest::addColumn<QString>("signature");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QString>("message");
    QTest::newRow("foreign signature")
        << "TVY" << 0 << true
        << "Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVY.";
    QTest::newRow("status")
        << "TVX" << 3 << true
        << "Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVX.";
    QTest::newRow("notice") << "TVX" << 0 << false << "Не могу установить связь с программатором.";
  }
  void failedIdentificationStaysFound() {
    QFETCH(QString, signature);
    QFETCH(int, status);
    QFETCH(bool, notice);
    QFETCH(QString, message);
    tolva::sim::BoardProfile profile;
    profile.signature = signature.toStdString();
    profile.status = static_cast<std::uint8_t>(status);
    // The notice bytes are replaced only in the row where notice is false.
    if (!notice) profile.notice = {0x55, 0xAA};
    Bench bench;
    bench.AttachVirtualBoard(profile);
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    // Every failure leaves the window in csFound with the USB shown as found, no model, exactly
    // one message and the link closed.
    QCOMPARE(window.State(), tolva::app::csFound);
    QCOMPARE(StatusText(window, "StatusUsbState"), QStringLiteral("найден"));
    QCOMPARE(StatusText(window, "StatusPgmModel"), QString());
    QCOMPARE(bench.messages.shown, std::vector<std::string>{message.toStdString()});
    QCOMPARE(bench.link->Kind(), tolva::link::lkNone);
  }

  // Identified (4), but the replies to 0x07 or 0x05 never came.
  void anIdentificationThatLostTheLinkIsReported_data() {
    // answerLimit caps how many replies the board gives. With 2 the reply to 07 never comes, and
    // with 3 the reply to 05 never comes. Both cases must end in the lost-link message.
    QTest::addColumn<int>("limit");
    QTest::newRow("no reply to 07") << 2;
    QTest::newRow("no reply to 05") << 3;
  }
  void anIdentificationThatLostTheLinkIsReported() {
    QFETCH(int, limit);
    tolva::sim::BoardProfile profile;
    profile.answerLimit = static_cast<std::uint32_t>(limit);
    Bench bench;
    bench.AttachVirtualBoard(profile);
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    QCOMPARE(window.State(), tolva::app::csFound);
    QCOMPARE(StatusText(window, "StatusUsbState"), QStringLiteral("найден"));
    QCOMPARE(StatusText(window, "StatusPgmModel"), QString());
    QCOMPARE(bench.messages.shown, std::vector<std::string>{"Связь с программатором потеряна."});
    QCOMPARE(bench.link->Kind(), tolva::link::lkNone);
  }

  // A refused open keeps the message and names its cause on a second line.
  void aRefusedOpenNamesItsCause_data() {
    // Refusals travel through the data table as ints and are cast back to OpenRefusal when the
    // profile is built.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("line");
    QTest::newRow("no permission") << static_cast<int>(tolva::platform::OpenRefusal::kNoPermission)
                                   << "Нет прав на доступ к устройству USB.";
    QTest::newRow("busy") << static_cast<int>(tolva::platform::OpenRefusal::kBusy)
                          << "Устройство USB занято другой программой.";
    QTest::newRow("not found") << static_cast<int>(tolva::platform::OpenRefusal::kNotFound)
                               << "Устройство USB не найдено.";
  }
  void aRefusedOpenNamesItsCause() {
    QFETCH(int, refusal);
    QFETCH(QString, line);
    tolva::sim::BoardProfile profile;
    profile.refuseOpen = static_cast<tolva::platform::OpenRefusal>(refusal);
    Bench bench;
    bench.AttachVirtualBoard(profile);
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    QCOMPARE(window.State(), tolva::app::csFound);
    // The generic message stays first, and the cause follows after a newline.
    QCOMPARE(bench.messages.shown,
             std::vector<std::string>{"Не могу установить связь с программатором.\n" +
                                      line.toStdString()});
  }

  void aPortThatDoesNotOpenIsReported() {
    Bench bench;
    bench.AttachVirtualBoard();
    // A missing driver fails the open before anything is found. So, unlike the identification
    // failures, the USB status label stays empty.
    bench.drivers->Faults().winUsbMissing = true;
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    QCOMPARE(window.State(), tolva::app::csFound);
    QCOMPARE(StatusText(window, "StatusUsbState"), QString());
    QCOMPARE(bench.messages.shown,
             std::vector<std::string>{"Не могу установить связь с программатором."});
  }

  // A parallel board gets no menu item, yet clicking the split button itself still connects to
  // entry 0.
  void splitButtonConnectsToEntryZeroWhateverItIs() {
    Bench bench;
    tolva::sim::BoardProfile profile;
    profile.transport = tolva::sim::BoardTransport::kLpt;
    bench.AttachVirtualBoard(profile);
    TfTolvaDuzere& window = bench.Open();
    QVERIFY(ToolMenu(window)->actions().isEmpty());
    // The clock is sampled before the click, so pauses taken while the window opened are not
    // counted in the 5000 ms check.
    const std::uint32_t before = bench.clock.Slept();
    Find<QToolButton>(window, "ToolSubmenuConnect")->click();
    QCOMPARE(window.State(), tolva::app::csConnected);
    QVERIFY(bench.link->IsLptLink());
    QVERIFY(bench.clock.Slept() - before >= 5000);  // the open's pauses
    QCOMPARE(StatusText(window, "StatusPgmModel"),
             QStringLiteral("Norvalis-Tolva версия 1.2.3, зарузчик 2.1"));
    QVERIFY(bench.messages.shown.empty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void aParallelPortHeldElsewhereIsReported() {
    Bench bench;
    tolva::sim::BoardProfile profile;
    profile.transport = tolva::sim::BoardTransport::kLpt;
    bench.AttachVirtualBoard(profile);
    // The port is held by something else. The port driver's own message must come first, followed
    // by the generic connection message, and the busy cursor must be restored.
    bench.port->HoldDevice(true);
    TfTolvaDuzere& window = bench.Open();
    Find<QToolButton>(window, "ToolSubmenuConnect")->click();
    QCOMPARE(bench.messages.shown,
             (std::vector<std::string>{"NVIO.DLL - Port LPT1 is not available.",
                                       "Не могу установить связь с программатором."}));
    QCOMPARE(window.State(), tolva::app::csFound);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // Disconnecting from csTestSelected returns the window to csFound. It clears and disables the
  // list and closes the link, but leaves the chosen test's document in the text pane.
  void disconnectingFromASelectedTestKeepsItsDocument() {
    Bench bench;
    bench.AttachVirtualBoard();
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    Select(window, 1);
    QCOMPARE(window.State(), tolva::app::csTestSelected);
    auto* info = Find<QTextBrowser>(window, "InfoText");
    const QString document = info->toPlainText();
    auto* list = Find<QListWidget>(window, "TestListBox");
    Action(window, "ActionDisconnect")->trigger();
    QCOMPARE(window.State(), tolva::app::csFound);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!list->isEnabled());
    QCOMPARE(info->toPlainText(), document);
    QCOMPARE(bench.link->Kind(), tolva::link::lkNone);
    QCOMPARE(StatusText(window, "StatusUsbState"), QString());
    QCOMPARE(StatusText(window, "StatusPgmModel"), QString());
    QCOMPARE(ItemCaptions(ToolMenu(window)).size(), 1);  // the scan is not repeated
  }

  void exitDisconnectsAConnectedBoard() {
    Bench bench;
    bench.AttachVirtualBoard();
    TfTolvaDuzere& window = bench.Open();
    // The window is shown first, so the final isVisible check proves that exit hid it.
    window.show();
    Action(window, "ActionConnect")->trigger();
    Action(window, "ActionExit")->trigger();
    QCOMPARE(bench.link->Kind(), tolva::link::lkNone);
    QCOMPARE(StatusText(window, "StatusUsbState"), QString());
    QVERIFY(!window.isVisible());
  }

  // Destroying the window alone, with no action triggered, must close an open USB link.
  void closingTheWindowClosesTheLink() {
    Bench bench;
    bench.AttachVirtualBoard();
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionConnect")->trigger();
    QVERIFY(bench.link->IsUsbLink());
    bench.window.reset();
    QCOMPARE(bench.link->Kind(), tolva::link::lkNone);
  }

  // The site action must hand exactly one URL, TOLVA_SITE_URL, to the bench's URL opener.
  void siteOpensTheMakersPage() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    Action(window, "ActionSite")->trigger();
    QCOMPARE(bench.openedUrls.size(), 1u);
    QCOMPARE(bench.openedUrls[0].toString(), QStringLiteral(TOLVA_SITE_URL));
  }

  // The menu bar's exit item must hide the window just as the toolbar's exit action does.
  void exitClosesTheWindow() {
    Bench bench;
    TfTolvaDuzere& window = bench.Open();
    window.show();
    Action(window, "MenuItemExit")->trigger();
    QVERIFY(!window.isVisible());
  }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
