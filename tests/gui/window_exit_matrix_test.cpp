// The exit matrix of the window: each of its paths that powers the board
// (the six test pages, the guided check with and without a meter, the X1
// probe) ended every way that applies to it (the stop, the exit action, the
// window or dialog closed, Escape, SIGINT, SIGTERM and SIGHUP through the
// program's own handler, a board or a meter that stops answering), against
// the virtual board. A board that still listens is idle
// at the end and the idle command came last; a lost board is reported once;
// a signal ends the event loops with its status; a guided check saves its
// report saying how it ended.

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <functional>

#include "app/guided_check_dialog.h"
#include "app/meter_feed.h"
#include "app/stop_signals.h"
#include "app/voltage_spin_box.h"
#include "app/x1_probe_dialog.h"
#include "protocol/test_signals.h"
#include "window_bench.h"

using tolva::app::GuidedCheckDialog;
using tolva::app::TCheckerState;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

// The paths: test pages 0 to 5, then the guided check, the X1 probe, the
// probe's wiring check, and the guided check reading the test bed's meter
// (where the build reads meters).
constexpr int kGuidedCheck = 6;
constexpr int kProbe = 7;
constexpr int kWiring = 8;
constexpr int kMeterCheck = 9;
#ifdef _WIN32
constexpr int kLastPath = kWiring;
#else
constexpr int kLastPath = kMeterCheck;
#endif
const char* const kPathNames[] = {
    "Vcc", "Vpp",          "XVcc switch", "XVpp switch",  "pins",
    "X1",  "guided check", "X1 probe",    "wiring check", "guided check with a meter"};

enum class Way {
  kStop,
  kExit,
  kClose,
  kCloseWindow,
  kEscape,
  kSigInt,
  kSigTerm,
  kSigHup,
  kSignalWhileSaving,
  kLost,
  kMeterLost
};
struct WayRow {
  Way way;
  const char* name;
  int signal;  // 0: none
  bool pages;  // applies to the test pages
  bool guided;
};
const WayRow kWays[] = {
    {Way::kStop, "stop", 0, true, true},
    {Way::kExit, "exit action", 0, true, true},
    {Way::kClose, "closed by its title bar", 0, true, true},  // the dialog's, in a guided check
    {Way::kCloseWindow, "the window closed beside the dialog", 0, false, true},
    {Way::kEscape, "Escape", 0, false, true},
#ifndef _WIN32  // the window program on Windows ends by window events only
    {Way::kSigInt, "SIGINT", SIGINT, true, true},
    {Way::kSigTerm, "SIGTERM", SIGTERM, true, true},
    {Way::kSigHup, "SIGHUP", SIGHUP, true, true},
    // The walk was stopped; the program is asked to end while the user is
    // asked where the report goes: it is saved under its own name.
    {Way::kSignalWhileSaving, "SIGTERM while asked where to save", SIGTERM, false, true},
#endif
    {Way::kLost, "the board stops answering", 0, false, true},        // and the X1 page, below
    {Way::kMeterLost, "the meter stops answering", 0, false, false},  // with a meter only
};

// A window connected to the virtual board, its reports kept in a folder of its own.
struct Connected : Bench {
  Connected() {
    AttachVirtualBoard();
    tolva::app::WindowServices services;
    services.chooseReportPath = [this](const QString&) {
      if (!whileAsked) return folder.filePath("report.html");
      whileAsked();
      return QString();  // the question went unanswered
    };
    services.unattendedReportFolder = folder.path();
    services.ask = [](const QString&) { return true; };  // Escape: yes, stop
    window_ = &Open(services);
    Action(*window_, "ActionConnect")->trigger();
    board->ClearLog();
  }
  QString ReportEnd() const {
    const QStringList reports = QDir(folder.path()).entryList({"*.json"});
    if (reports.size() != 1) return QStringLiteral("%1 reports").arg(reports.size());
    QFile file(folder.filePath(reports[0]));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
    const QString json = QString::fromUtf8(file.readAll());
    const int at = json.indexOf("\"end\":\"");
    return at < 0 ? QString() : json.mid(at + 7, json.indexOf('"', at + 7) - at - 7);
  }
  QTemporaryDir folder;
  std::function<void()> whileAsked;  // what happens while the user is asked where to save
  tolva::app::TfTolvaDuzere* window_ = nullptr;
};

// Runs test page `page` and works its controls so that something is on.
void RunPage(Connected& bench, int page) {
  auto& w = *bench.window_;
  Find<QListWidget>(w, "TestListBox")->setCurrentRow(page);
  if (page == 1) Find<tolva::app::VoltageSpinBox>(w, "Vpp2Edit")->setValue(13.0);
  Action(w, "ActionRun")->trigger();
  if (page == 2) Find<QRadioButton>(w, "XVccOnButton")->click();
  if (page == 3) Find<QRadioButton>(w, "XVppOnButton")->click();
  if (page == 4) {
    Find<QComboBox>(w, "PinNameComboBox")->setCurrentIndex(0);
    Find<QRadioButton>(w, "PinStatePalseButton")->click();
    QTRY_VERIFY(bench.board->Log().size() >= 3);  // pulses go out
  }
  if (page == 5) QTRY_VERIFY(bench.board->Log().size() >= 3);  // X1 polled
}

// Raises `signal` to this process and runs the application's event loop as
// the program does; the status it ended with.
int SignalStatus(int signal) {
  QTimer guard;  // never reached when it works
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
  guard.start(5000);
  std::raise(signal);
  return QCoreApplication::exec();
}

// An exit asked of the application ends every event loop until its own loop
// runs again; each row starts with loops that run.
void ForgetEarlierExits() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

}  // namespace

class WindowExitMatrixTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's handler is installed over the signals' default actions;
  // a test started with them ignored would prove nothing about it.
  void initTestCase() {
#ifndef _WIN32
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
#endif
  }

  void init() {
    QLocale::setDefault(QLocale::c());
    ForgetEarlierExits();
  }

  void everyWayOut_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("way");
    for (int path = 0; path <= kLastPath; ++path) {
      for (const WayRow& row : kWays) {
        // The probe's dialog stays beside the window as the walk's does; the
        // probe alone saves nothing, its wiring check saves a report.
        const bool dialog = path == kGuidedCheck || path == kWiring || path == kMeterCheck ||
                            (path == kProbe && row.way != Way::kSignalWhileSaving);
        // A page that reads nothing from the board cannot find it silent.
        const bool applies = row.way == Way::kMeterLost ? path == kMeterCheck
                             : path >= kGuidedCheck
                                 ? dialog && row.guided
                                 : row.pages || (row.way == Way::kLost && path == 5);
        if (!applies) continue;
        QTest::addRow("%s, %s", kPathNames[path], row.name)
            << path << static_cast<int>(&row - kWays);
      }
    }
  }

  void everyWayOut() {
    QFETCH(int, path);
    QFETCH(int, way);
    const WayRow& row = kWays[way];
    Connected bench;
    int status = 0;
    const tolva::app::StopSignals stopSignals([&](int asked) {
      status = asked;
      bench.window_->EndProgram(asked);
    });
    if (path == kGuidedCheck || path == kMeterCheck) {
      if (path == kMeterCheck) ConnectMeter(bench, row);
      EndGuidedCheck(bench, row, status);
    } else if (path == kProbe || path == kWiring) {
      EndProbe(bench, row, status, path == kWiring);
    } else {
      RunPage(bench, path);
      EndPage(bench, row, status);
    }

    if (row.signal != 0) QCOMPARE(status, 128 + row.signal);
    const bool lost = row.way == Way::kLost;
    // Only the stop, and the dialog's own ways out, keep the board connected.
    const bool dialogOnly =
        path >= kGuidedCheck &&
        (row.way == Way::kClose || row.way == Way::kEscape || row.way == Way::kMeterLost);
    const TCheckerState wanted =
        row.way == Way::kStop || dialogOnly
            ? (path >= kGuidedCheck ? tolva::app::csConnected : tolva::app::csTestSelected)
            : tolva::app::csFound;
    QCOMPARE(bench.window_->State(), wanted);
    QCOMPARE(bench.link->Kind() == tolva::link::lkNone, wanted == tolva::app::csFound);
    // The board still takes bytes, silent or not: the idle command came last.
    const auto log = bench.board->Log();
    QVERIFY(!log.empty());
    auto last = log.rbegin();
    while (!last->toBoard) ++last;
    QCOMPARE(last->bytes.back(), std::uint8_t{0x04});
    QCOMPARE(bench.board->VccCode(), 0);
    QCOMPARE(bench.board->VppCode(), 0);
    for (const auto& signal : tolva::protocol::kTestSignals) {
      QVERIFY(bench.board->PinMode(signal.pin) != tolva::protocol::kModeHigh);
    }
    QCOMPARE(bench.messages.shown.size(), std::size_t{lost ? 1u : 0u});
    if (lost) QCOMPARE(bench.messages.shown[0], std::string("Связь с программатором потеряна."));
    if (path == kGuidedCheck || path == kWiring || path == kMeterCheck) {
      const char* end = lost                                 ? "link_lost"
                        : row.way == Way::kMeterLost         ? "meter_lost"
                        : row.way == Way::kSignalWhileSaving ? "stopped"
                        : row.signal != 0                    ? "interrupted"
                                                             : "stopped";
      QCOMPARE(bench.ReportEnd(), QString::fromLatin1(end));
    }
  }

 private:
  // The test bed's meter, read by the window; for a meter that stops
  // answering, one that falls silent after its first few readings.
  static void ConnectMeter(Connected& bench, const WayRow& row) {
    auto* feed = bench.window_->findChild<tolva::app::MeterFeed*>();
    QVERIFY(feed != nullptr);
    QString error;
    QVERIFY2(feed->Open(row.way == Way::kMeterLost ? "virtual:silent=2" : "virtual", error),
             qPrintable(error));
  }

  // The ways out the window itself offers, to a test page and a walk alike:
  // its stop and exit actions and the program's signals. False for others.
  static bool EndByTheWindow(Connected& bench, const WayRow& row, int& status) {
    auto& w = *bench.window_;
    switch (row.way) {
      case Way::kStop:
        Action(w, "ActionStop")->trigger();
        return true;
      case Way::kExit:
        Action(w, "ActionExit")->trigger();
        return true;
      case Way::kSigInt:
      case Way::kSigTerm:
      case Way::kSigHup:
        [&] {
          QCOMPARE(SignalStatus(row.signal), 128 + row.signal);
          QCOMPARE(status, 128 + row.signal);
        }();
        return true;
      default:
        return false;
    }
  }

  // The ways out of a dialog beside the window: its close box, the window
  // closed beside it, Escape. False for others.
  static bool EndBesideTheWindow(QWidget& w, QDialog& dialog, const WayRow& row) {
    switch (row.way) {
      case Way::kClose:
        dialog.close();
        return true;
      case Way::kCloseWindow:
        w.close();
        return true;
      case Way::kEscape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return true;
      default:
        return false;
    }
  }

  // The dialog's stop button; the program is asked to end while the user
  // is asked where the report goes.
  static void StopAndSignalWhileAsked(Connected& bench, const WayRow& row, QDialog& dialog) {
    bench.whileAsked = [&row] {
      std::raise(row.signal);
      QTest::qWait(50);  // the handler's notice is taken by the event loop
    };
    dialog.findChild<QPushButton*>("StopButton")->click();
  }

  static void EndPage(Connected& bench, const WayRow& row, int& status) {
    if (EndByTheWindow(bench, row, status)) return;
    auto& w = *bench.window_;
    if (row.way == Way::kClose) w.close();
    if (row.way == Way::kLost) {
      bench.board->StopAnswering();
      QTRY_COMPARE(w.State(), tolva::app::csFound);
    }
  }

  // The probe has looked once (the signals were driven) and looks on, five
  // times a second, until it is ended; in the wiring check it waits on the
  // first point.
  static void EndProbe(Connected& bench, const WayRow& row, int& status, bool wiring) {
    auto& w = *bench.window_;
    Action(w, "ActionX1Probe")->trigger();
    auto* dialog = w.findChild<tolva::app::X1ProbeDialog*>();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>(wiring ? "WiringButton" : "StartButton")->click();
    QVERIFY(dialog->Running());
    QVERIFY(bench.board->Log().size() > 12);
    if (EndByTheWindow(bench, row, status) || EndBesideTheWindow(w, *dialog, row)) {
      QTRY_VERIFY(w.findChild<tolva::app::X1ProbeDialog*>() == nullptr);
      return;
    }
    if (row.way == Way::kSignalWhileSaving) {
      StopAndSignalWhileAsked(bench, row, *dialog);
      return;
    }
    if (row.way == Way::kLost) {
      bench.board->StopAnswering();
      QTRY_COMPARE(w.State(), tolva::app::csFound);
    }
  }

  // The walk is on its first step (Vcc on) or, to lose the board, on the
  // first X1 step, which reads the board's input. The walk's dialog stays
  // beside the window: the window's own ways out apply to it as well.
  static void EndGuidedCheck(Connected& bench, const WayRow& row, int& status) {
    auto& w = *bench.window_;
    Action(w, "ActionGuidedCheck")->trigger();
    auto* dialog = w.findChild<GuidedCheckDialog*>();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>("StartButton")->click();
    QVERIFY(bench.board->VccCode() != 0);
    if (EndByTheWindow(bench, row, status) || EndBesideTheWindow(w, *dialog, row)) return;
    switch (row.way) {
      case Way::kSignalWhileSaving:
        StopAndSignalWhileAsked(bench, row, *dialog);
        break;
      case Way::kLost: {
        const auto steps = tolva::protocol::BringUpSteps().size();
        auto* skip = dialog->findChild<QPushButton*>("SkipButton");
        for (std::size_t i = 0; i + 2 < steps; ++i) skip->click();
        bench.board->StopAnswering();
        dialog->findChild<QPushButton*>("AcceptButton")->click();
        break;
      }
      case Way::kMeterLost: {
        const QPointer<GuidedCheckDialog> walk = dialog;  // the window lets go of it once ended
        QTRY_VERIFY_WITH_TIMEOUT(walk.isNull() || walk->Finished(), 15000);
        break;
      }
      default:
        break;
    }
  }
};

QTEST_MAIN(WindowExitMatrixTest)
#include "window_exit_matrix_test.moc"
