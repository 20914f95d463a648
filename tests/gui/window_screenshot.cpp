// Renders the checker window against the virtual board into a PNG file:
//   tolva_window_screenshot OUTPUT.png [TAB [TEST]]
// TAB is the page of the right-hand panel (0 tests, 1 schematic, 2 assembly);
// with TEST (0..5) the board is connected and that test is running. The
// interface language is chosen as the program chooses it (the user's
// settings, a language module beside this program).

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/interface_language.h"
#include "app/window_application.h"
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

}  // namespace

int main(int argc, char* argv[]) {
  tolva::app::WindowApplication application(argc, argv);
  const tolva::app::InterfaceLanguage language;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [TAB [TEST]]\n", argv[0]);
    return 2;
  }
  tolva::testing::Bench bench;
  bench.AttachVirtualBoard();
  auto& window = bench.Open();
  if (argc > 3) {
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
  QTimer::singleShot(700, &window, [&] {
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
