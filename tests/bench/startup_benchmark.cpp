// Start-up to an idle shown window: the program's window against a bare Qt
// main window with a menu bar, a tool bar, a status bar and three tabs. Each
// is started as a new process, alternately, several times; a run ends when
// the child reports that its window has been painted and its event loop
// has gone idle. Prints the medians and the ratios.
//
// The bare window is started twice over: at the size Qt gives it, and at
// the size of the program's window (the drawings fix that size). Showing a
// window costs by its area too (its backing store is filled, painted and
// sent to the display server), so only the second compares like with like;
// both are printed.
//
//   xvfb-run -a tolva_startup_benchmark [RUNS]           # 9 runs of each by default
//   tolva_startup_benchmark --child window|virtual|bare [WIDTHxHEIGHT]
//                                                        # one start, as the parent runs it
//
// The child runs the window program as the program itself does: the font
// configuration loaded beside the application object, the interface language, the link stack over
// the system's devices (with the virtual board for "virtual"), the workflows, then the window,
// centred and shown.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QSize>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/window_application.h"
#include "app/window_program.h"
#include "host/program_options.h"
#include "platform/program_image.h"

namespace {

// Reports "idle WIDTHxHEIGHT" once the window has painted and the events it
// caused are handled.
class IdleAfterFirstPaint final : public QObject {
 public:
  explicit IdleAfterFirstPaint(QWidget& window) : window_(window) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, [this] {
        std::printf("idle %dx%d\n", window_.width(), window_.height());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QWidget& window_;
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

int Child(int argc, char** argv, const std::string& kind, const QSize& size) {
  if (kind == "bare") {
    QApplication application(argc, argv);
    auto window = BareWindow();
    if (size.isValid()) window->resize(size);
    IdleAfterFirstPaint idle(*window);
    window->show();
    return QApplication::exec();
  }
  tolva::app::WindowApplication application(argc, argv);
  tolva::host::ProgramOptions options;
  options.virtualBoard = kind == "virtual";
  tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
  std::unique_ptr<IdleAfterFirstPaint> idle;
  return tolva::app::RunWindowProgram(
      "tolva_startup_benchmark", options, information,
      [&](QWidget& window) { idle = std::make_unique<IdleAfterFirstPaint>(window); });
}

QSize ParsedSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return {};
  return {parts[0].toInt(), parts[1].toInt()};
}

struct Start {
  double ms = -1;  // negative: the window did not come up
  QSize size;      // of the window, as the child reported it
};

// One start of the child, from starting the process to its report.
Start TimeOneStart(const QString& program, const QStringList& arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(program, QStringList{QStringLiteral("--child")} + arguments);
  QByteArray output;
  while (child.waitForReadyRead(30000)) {
    output += child.readAll();
    const qsizetype at = output.indexOf("idle ");
    if (at >= 0 && output.indexOf('\n', at) > at) {
      Start start{static_cast<double>(clock.nsecsElapsed()) / 1e6,
                  ParsedSize(QString::fromLatin1(output.mid(at + 5).trimmed()))};
      child.waitForFinished(10000);
      return start;
    }
  }
  child.kill();
  child.waitForFinished();
  return {};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--child") {
    const QSize size = argc > 3 ? ParsedSize(QString::fromLatin1(argv[3])) : QSize();
    return Child(argc, argv, argv[2], size);
  }
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const QString self = QCoreApplication::applicationFilePath();
  // Warms the file cache and learns the size of the program's window.
  const Start first = TimeOneStart(self, {QStringLiteral("window")});
  if (first.ms < 0 || !first.size.isValid()) {
    std::fprintf(stderr, "the program's window did not come up\n");
    return 1;
  }
  const QString windowSize =
      QStringLiteral("%1x%2").arg(first.size.width()).arg(first.size.height());
  struct Kind {
    const char* label;
    QStringList arguments;
    std::vector<double> times;
  };
  std::vector<Kind> kinds{
      {"bare Qt main window", {QStringLiteral("bare")}, {}},
      {"  the same, at our size", {QStringLiteral("bare"), windowSize}, {}},
      {"Tolva Duzere", {QStringLiteral("window")}, {}},
      {"Tolva Duzere --virtual-board", {QStringLiteral("virtual")}, {}},
  };
  for (const Kind& kind : kinds) TimeOneStart(self, kind.arguments);
  for (int run = 0; run < runs; ++run) {
    for (Kind& kind : kinds) {
      const Start start = TimeOneStart(self, kind.arguments);
      if (start.ms < 0) {
        std::fprintf(stderr, "the %s window did not come up\n", qPrintable(kind.arguments[0]));
        return 1;
      }
      kind.times.push_back(start.ms);
    }
  }
  const double bare = Median(kinds[0].times);
  const double bareSized = Median(kinds[1].times);
  std::printf("start-up to an idle shown window, median of %d runs each, interleaved\n", runs);
  std::printf("%-30s %8s  %s\n", "", "", "ratio to bare: at its size, at ours");
  std::printf("%-30s %8.1f ms\n", kinds[0].label, bare);
  std::printf("%-30s %8.1f ms  (%s)\n", kinds[1].label, bareSized, qPrintable(windowSize));
  for (std::size_t k = 2; k < kinds.size(); ++k) {
    const double median = Median(kinds[k].times);
    std::printf("%-30s %8.1f ms  %.2fx  %.2fx\n", kinds[k].label, median, median / bare,
                median / bareSized);
  }
  return 0;
}
