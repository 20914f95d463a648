// Start-up to an idle shown window: the program's window against a bare Qt
// main window with a menu bar, a tool bar, a status bar and three tabs. Each
// is started as a new process, alternately, several times; a run ends when
// the child reports that its window has been painted and its event loop
// has gone idle. Prints both medians and their ratio.
//
//   xvfb-run -a tolva_startup_benchmark [RUNS]           # 9 runs of each by default
//   tolva_startup_benchmark --child window|virtual|bare  # one start, as the parent runs it
//
// The child runs the window program as the program itself does: the
// interface language, the link stack over the system's devices (with the
// virtual board for "virtual"), the workflows, then the window, centred
// and shown.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/window_font.h"
#include "app/window_program.h"
#include "host/program_options.h"
#include "platform/program_image.h"

namespace {

// Reports "idle" once the window has painted and the events it caused are handled.
class IdleAfterFirstPaint final : public QObject {
 public:
  explicit IdleAfterFirstPaint(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, [] {
        std::printf("idle\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool painted_ = false;
};

std::unique_ptr<QMainWindow> BareWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(QStringLiteral("Tolva Duzere"));
  QMenu* actions = window->menuBar()->addMenu(QStringLiteral("Действия"));
  QMenu* help = window->menuBar()->addMenu(QStringLiteral("Справка"));
  QToolBar* bar = window->addToolBar(QStringLiteral("tools"));
  for (const char* name : {"Искать", "Установить связь", "Разорвать связь", "Выполнить тест",
                           "Остановить тест", "Выйти"}) {
    QAction* action = actions->addAction(QString::fromUtf8(name));
    bar->addAction(action);
  }
  help->addAction(QStringLiteral("О программе..."));
  auto* tabs = new QTabWidget(window.get());
  for (const char* title : {"Тестирование", "Принципиальная схема", "Монтажная схема"}) {
    tabs->addTab(new QWidget(tabs), QString::fromUtf8(title));
  }
  window->setCentralWidget(tabs);
  window->statusBar()->showMessage(QStringLiteral("USB"));
  return window;
}

int Child(int argc, char** argv, const std::string& kind) {
  QApplication application(argc, argv);
  if (kind == "bare") {
    auto window = BareWindow();
    IdleAfterFirstPaint idle(*window);
    window->show();
    return QApplication::exec();
  }
  tolva::app::InstallWindowFont();
  tolva::host::ProgramOptions options;
  options.virtualBoard = kind == "virtual";
  tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
  std::unique_ptr<IdleAfterFirstPaint> idle;
  return tolva::app::RunWindowProgram(
      "tolva_startup_benchmark", options, information,
      [&](QWidget& window) { idle = std::make_unique<IdleAfterFirstPaint>(window); });
}

// Milliseconds from starting the child to its report, or a negative value on failure.
double TimeOneStart(const QString& program, const QString& kind) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(program, {QStringLiteral("--child"), kind});
  while (child.waitForReadyRead(30000)) {
    if (child.readAll().contains("idle")) {
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      child.waitForFinished(10000);
      return ms;
    }
  }
  child.kill();
  child.waitForFinished();
  return -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") return Child(argc, argv, argv[2]);
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const QString self = QCoreApplication::applicationFilePath();
  const QStringList kinds{QStringLiteral("bare"), QStringLiteral("window"),
                          QStringLiteral("virtual")};
  std::vector<std::vector<double>> times(static_cast<std::size_t>(kinds.size()));
  for (const QString& kind : kinds) TimeOneStart(self, kind);  // warms the file cache
  for (int run = 0; run < runs; ++run) {
    for (qsizetype k = 0; k < kinds.size(); ++k) {
      const double ms = TimeOneStart(self, kinds[k]);
      if (ms < 0) {
        std::fprintf(stderr, "the %s window did not come up\n", qPrintable(kinds[k]));
        return 1;
      }
      times[static_cast<std::size_t>(k)].push_back(ms);
    }
  }
  const double bare = Median(times[0]);
  std::printf("start-up to an idle shown window, median of %d runs each, interleaved\n", runs);
  std::printf("  bare Qt main window          %8.1f ms\n", bare);
  for (qsizetype k = 1; k < kinds.size(); ++k) {
    const double median = Median(times[static_cast<std::size_t>(k)]);
    std::printf("  %-28s %8.1f ms  %.2fx\n",
                k == 1 ? "Tolva Duzere" : "Tolva Duzere --virtual-board", median, median / bare);
  }
  return 0;
}
