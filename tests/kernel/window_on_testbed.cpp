// The window program as the user starts it, on the kernel test bed, with
// a script of what the user does: the port list is read, the first USB
// port connected, the X1 test run; the test bed then unplugs the board, and
// the message the window shows is read and acknowledged before it closes.
// What it sees goes to files in the working folder for the test to judge:
//   ports.txt      the connect menu's items, once one names a USB port
//   connected.txt  the status bar once connected
//   running        made once the X1 test runs (the board may go now)
//   lost.txt       the text of the message shown after the unplug
//   after.txt      the status bar and whether Connect is offered again
// It gives up after a minute (status 3), so a window that hangs is seen.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/window_application.h"
#include "app/window_program.h"
#include "platform/program_image.h"
#include "support/program_information.h"

namespace {

void Keep(const char* name, const QString& text) {
  QFile file(QString::fromLatin1(name));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
}

QString StatusBarText(QWidget& window) {
  QStringList parts;
  for (const char* name : {"StatusUsbState", "StatusPgmModel"}) {
    if (auto* label = window.findChild<QLabel*>(QString::fromLatin1(name))) parts << label->text();
  }
  return parts.join(QLatin1Char('\n'));
}

QStringList PortItems(QWidget& window) {
  QStringList items;
  for (auto* menu : window.findChildren<QMenu*>()) {
    for (auto* action : menu->actions()) {
      if (action->text().contains(QLatin1String("USB"))) items << action->text();
    }
  }
  items.removeDuplicates();
  return items;
}

// The user's steps, each tried every 100 ms until it is done.
class Script : public QObject {
 public:
  explicit Script(QWidget& window) : window_(window) {
    connect(&tick_, &QTimer::timeout, this, [this] { Step(); });
    tick_.start(100);
  }

 private:
  void Step() {
    if (++ticks_ > 600) QCoreApplication::exit(3);
    switch (stage_) {
      case 0:
        if (PortItems(window_).isEmpty()) return;
        Keep("ports.txt", PortItems(window_).join(QLatin1Char('\n')));
        Action("ActionConnect")->trigger();
        break;
      case 1:
        if (!StatusBarText(window_).contains(QStringLiteral("подключен"))) return;
        Keep("connected.txt", StatusBarText(window_));
        window_.findChild<QListWidget*>(QStringLiteral("TestListBox"))->setCurrentRow(5);
        Action("ActionRun")->trigger();
        Keep("running", {});
        break;
      case 2: {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        Keep("lost.txt", box->text());
        box->accept();
        break;
      }
      case 3:
        Keep("after.txt", StatusBarText(window_) + QStringLiteral("\nconnect offered: ") +
                              (Action("ActionConnect")->isEnabled() ? "yes" : "no"));
        Action("ActionExit")->trigger();
        break;
    }
    ++stage_;
  }
  QAction* Action(const char* name) {
    return window_.findChild<QAction*>(QString::fromLatin1(name));
  }

  QWidget& window_;
  QTimer tick_;
  int stage_ = 0;
  int ticks_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
  tolva::app::WindowApplication application(argc, argv);
  std::unique_ptr<Script> script;
  return tolva::app::RunWindowProgram("tolva-duzere", {}, information, [&](QWidget& window) {
    script = std::make_unique<Script>(window);
  });
}
