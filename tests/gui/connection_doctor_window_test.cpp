// The connection doctor in the window: opened from the help menu, its rows
// with the problem chosen first, the copy button putting the fix on the
// clipboard; no menu item where the program has no doctor; the status bar
// offering it while no board is found, and the message of a board that
// could not be reached offering to open it.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "app/connection_doctor_dialog.h"
#include "app/window_messages.h"
#include "protocol/messages.h"
#include "window_bench.h"

using tolva::protocol::Finding;
using tolva::protocol::FindingVerdict;
using tolva::testing::Action;
using tolva::testing::Bench;
using tolva::testing::Find;

namespace {

std::vector<Finding> TwoFindings() {
  return {{"плата на USB", FindingVerdict::kOk, "найдена 04D8:FE6B", {}, {}},
          {"доступ к /dev/bus/usb/001/002",
           FindingVerdict::kProblem,
           "builder не в plugdev",
           "sudo usermod -aG plugdev builder",
           {"/dev/bus/usb/001/002: группа plugdev"}}};
}

// Runs `inspect` on the modal window that opens next, then lets it close.
template <typename Widget>
void WhenOpen(std::function<void(Widget&)> inspect) {
  QTimer::singleShot(0, [inspect] {
    auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
    QVERIFY(widget != nullptr);
    inspect(*widget);
  });
}

}  // namespace

class ConnectionDoctorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheHelpMenu() {
    Bench bench;
    tolva::app::WindowServices services;
    int looks = 0;
    services.diagnose = [&looks](const std::string&) {
      ++looks;
      return TwoFindings();
    };
    auto& window = bench.Open(services);
    QStringList rows;
    QString details;
    QString copied;
    WhenOpen<tolva::app::ConnectionDoctorDialog>([&](auto& dialog) {
      auto* tree = Find<QTreeWidget>(dialog, "FindingsTree");
      for (int i = 0; i < tree->topLevelItemCount(); ++i) rows << tree->topLevelItem(i)->text(0);
      QCOMPARE(tree->indexOfTopLevelItem(tree->currentItem()), 1);  // the problem first
      details = Find<QPlainTextEdit>(dialog, "FixText")->toPlainText();
      Find<QPushButton>(dialog, "CopyFixButton")->click();
      copied = QGuiApplication::clipboard()->text();
      Find<QPushButton>(dialog, "ExamineAgainButton")->click();
      dialog.reject();
    });
    Action(window, "ActionConnectionDoctor")->trigger();
    QCOMPARE(rows, (QStringList{"плата на USB", "доступ к /dev/bus/usb/001/002"}));
    QVERIFY2(details.contains("sudo usermod -aG plugdev builder"), qPrintable(details));
    QVERIFY2(details.contains("группа plugdev"), qPrintable(details));
    QCOMPARE(copied, QStringLiteral("sudo usermod -aG plugdev builder"));
    QCOMPARE(looks, 2);
  }

  // While no board is found the status bar offers the doctor; a board found takes it away.
  void theStatusBarOffersItWhileNoBoardIsFound() {
    for (const bool board : {false, true}) {
      Bench bench;
      if (board) bench.AddBoard("A001");
      tolva::app::WindowServices services;
      services.diagnose = [](const std::string&) { return TwoFindings(); };
      auto& window = bench.Open(services);
      auto* link = Find<QLabel>(window, "StatusDoctorLink");
      QCOMPARE(link->isHidden(), board);
      if (board) continue;
      bool opened = false;
      WhenOpen<tolva::app::ConnectionDoctorDialog>([&opened](auto& dialog) {
        opened = true;
        dialog.reject();
      });
      emit link->linkActivated(QStringLiteral("doctor"));
      QVERIFY(opened);
    }
  }

  void absentWithoutADoctor() {
    Bench bench;
    auto& window = bench.Open();
    QVERIFY(window.findChild<QAction*>("ActionConnectionDoctor") == nullptr);
    QVERIFY(Find<QLabel>(window, "StatusDoctorLink")->isHidden());
  }

  // Only the message of a board that could not be reached has the button.
  void theNoLinkMessageOffersIt() {
    for (const bool noLink : {true, false}) {
      tolva::app::WindowMessages messages;
      bool opened = false;
      messages.OfferDoctor([&opened] { opened = true; });
      bool offered = false;
      WhenOpen<QMessageBox>([&offered](QMessageBox& box) {
        auto* button = box.findChild<QPushButton*>("OpenDoctorButton");
        offered = button != nullptr;
        if (button != nullptr) {
          button->click();
        } else {
          box.accept();
        }
      });
      messages.ShowMessage(noLink ? std::string(tolva::protocol::kNoLinkMessage) + "\n" +
                                        tolva::protocol::kNoPermissionLine
                                  : std::string(tolva::protocol::kLinkLostMessage));
      QCOMPARE(offered, noLink);
      QCOMPARE(opened, noLink);
    }
  }
};

QTEST_MAIN(ConnectionDoctorWindowTest)
#include "connection_doctor_window_test.moc"
