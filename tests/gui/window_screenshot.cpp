// Renders the checker window against the virtual board into a PNG file:
//   tolva_window_screenshot OUTPUT.png [TAB [TEST]]
// TAB is the page of the right-hand panel (0 tests, 1 schematic, 2 assembly);
// with TEST (0..5) the board is connected and that test is running; with
// TEST "guided" a guided check is at its ninth step (XVcc on, TP7) and the
// picture is of the whole screen, the check's dialog beside the window; with
// TEST "doctor" the picture is of the connection doctor's dialog for a user
// who is not in plugdev, on a computer with the package installed; with TEST
// "probe" the X1 probe's dialog is beside the window with its wire on X2 pin 6
// (MISO), the contacts ringed on the drawing of TAB; with TEST "wiring" its
// wiring check has walked the first points of a board with X2 pins 6 and 7
// swapped, the point asked for ringed; with TEST "meter" the guided check
// at its ninth step reads the test bed's meter, a little noisy, so the
// reading and its strip move and the step waits. The
// interface language is chosen as the program chooses it (the user's
// settings, a language module beside this program).

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/connection_doctor_dialog.h"
#include "app/interface_language.h"
#include "app/meter_feed.h"
#include "app/qt_report_translator.h"
#include "app/window_application.h"
#include "host/package_udev_rule.h"
#include "protocol/connection_doctor.h"
#include "window_bench.h"

namespace {

using tolva::testing::Action;
using tolva::testing::Find;

// What a user would have set on the page before the picture is taken.
void WorkThePage(QWidget& window, int test) {
  if (test == 2) Find<QRadioButton>(window, "XVccOnButton")->click();
  if (test == 3) Find<QRadioButton>(window, "XVppOnButton")->click();
  if (test == 4) {
    Find<QComboBox>(window, "PinNameComboBox")->setCurrentIndex(7);
    Find<QRadioButton>(window, "PinStatePalseButton")->click();
  }
}

// The guided check at its ninth step: the XVcc switch on, measuring TP7.
QWidget* GuidedCheckAtAStep(QWidget& window) {
  Action(window, "ActionConnect")->trigger();
  Action(window, "ActionGuidedCheck")->trigger();
  auto* dialog = window.findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
  if (dialog == nullptr) return nullptr;
  dialog->findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
  for (int step = 1; step < 9; ++step) {
    dialog->findChild<QPushButton*>(QStringLiteral("SkipButton"))->click();
  }
  return dialog;
}

// The X1 probe started by `button`: "StartButton" looks at the wire on the
// point the profile names, "WiringButton" walks the wiring check with the
// virtual board's hand.
QWidget* ProbeStarted(QWidget& window, const char* button) {
  Action(window, "ActionConnect")->trigger();
  Action(window, "ActionX1Probe")->trigger();
  auto* dialog = window.findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
  if (dialog == nullptr) return nullptr;
  dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  return dialog;
}

// A builder's computer: the board plugged and given to plugdev by the
// package's rule, the builder in neither plugdev nor lp, one parallel port.
std::vector<tolva::protocol::Finding> BuilderOutsidePlugdev() {
  tolva::platform::MachineFacts facts;
  facts.user = "builder";
  facts.udevRunning = true;
  tolva::platform::NearUsbDevice board;
  board.vendor = 0x04D8;
  board.product = 0xFE6B;
  board.productText = "Norvalis-Tolva";
  board.node = "/dev/bus/usb/001/002";
  board.owner = "root";
  board.group = "plugdev";
  board.mode = 0660;
  board.uaccessTag = true;
  facts.usbDevices = {board};
  facts.rules = {{tolva::protocol::kPackageRulePath, true, false, true}};
  facts.groups = {{"plugdev", true, false, false}, {"lp", true, false, false}};
  facts.parallelPorts.ports = 1;
  facts.parallelPorts.ppdevLoaded = true;
  facts.parallelPorts.nodes = {{"/dev/parport0", "lp", 0660, false}};
  facts.libraries = {"1.0.26", "1.5", false};
  return tolva::protocol::Diagnose(facts, tolva::host::kPackageUdevRule);
}

}  // namespace

int main(int argc, char* argv[]) {
  tolva::app::WindowApplication application(argc, argv);
  const tolva::app::InterfaceLanguage language;
  const tolva::app::QtReportTranslator reportTexts;  // the walk's and the doctor's words
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [TAB [TEST]]\n", argv[0]);
    return 2;
  }
  tolva::testing::Bench bench;
  const bool probe = argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("probe");
  const bool wiring = argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("wiring");
  tolva::sim::BoardProfile profile;
  if (probe) profile.wiring.x1Wire = {{"X2:6", 0}};
  if (wiring) {
    profile.wiring.swapped = {{"X2:6", "X2:7"}};
    profile.wiring.walkReads = 60;
  }
  bench.AttachVirtualBoard(profile);
  auto& window = bench.Open();
  QWidget* guided = nullptr;
  if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("doctor")) {
    tolva::app::ConnectionDoctorDialog doctor(BuilderOutsidePlugdev, &window);
    doctor.show();
    QTimer::singleShot(700, &doctor, [&] {
      QApplication::exit(doctor.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1);
    });
    return QApplication::exec();
  }
  const bool meter = argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("meter");
  if (meter) {
    QString error;
    if (!window.findChild<tolva::app::MeterFeed*>()->Open(QStringLiteral("virtual:noise=0.06"),
                                                          error)) {
      std::fprintf(stderr, "the test bed's meter: %s\n", qPrintable(error));
      return 1;
    }
  }
  if (meter || (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("guided"))) {
    guided = GuidedCheckAtAStep(window);
    if (guided == nullptr) return 1;
  } else if (probe || wiring) {
    // Shown beside the window as the guided check is.
    guided = ProbeStarted(window, probe ? "StartButton" : "WiringButton");
    if (guided == nullptr) return 1;
  } else if (argc > 3) {
    const int test = QString::fromLocal8Bit(argv[3]).toInt();
    Action(window, "ActionConnect")->trigger();
    Find<QListWidget>(window, "TestListBox")->setCurrentRow(test);
    Action(window, "ActionRun")->trigger();
    WorkThePage(window, test);
  }
  if (argc > 2) {
    Find<QTabWidget>(window, "TolvaPageControl")
        ->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt());
  }
  window.show();
  if (guided != nullptr) {
    // The window at the screen's left, the check's dialog at its right.
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.topLeft() + QPoint(8, 8));
    guided->move(screen.right() - guided->width() - 8, screen.bottom() - guided->height() - 40);
    guided->raise();
  }
  // The wiring check is let walk past the swapped pin; the meter's strip is let fill.
  QTimer::singleShot(meter    ? 8000
                     : wiring ? 2900
                              : 700,
                     &window, [&] {
                       const QPixmap picture =
                           guided == nullptr ? window.grab() : window.screen()->grabWindow(0);
                       const bool saved = picture.save(QString::fromLocal8Bit(argv[1]));
                       QApplication::exit(saved ? 0 : 1);
                     });
  return QApplication::exec();
}
