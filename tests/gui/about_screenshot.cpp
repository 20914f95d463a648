// Renders the about box, opened from the checker window, into a PNG file:
//   tolva_about_screenshot OUTPUT.png
// The program carries the build's version and date like the real one, and
// shows what it reads back from its own file.

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/about_box.h"
#include "app/window_application.h"
#include "platform/program_image.h"
#include "support/program_information.h"
#include "window_bench.h"

int main(int argc, char* argv[]) {
  tolva::app::WindowApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
  tolva::app::WindowServices services;
  services.information = &information;
  tolva::testing::Bench bench;
  auto& window = bench.Open(services);
  window.show();
  bool saved = false;
  QTimer::singleShot(500, &window, [&] {
    QTimer::singleShot(700, &window, [&] {
      auto* box = window.findChild<tolva::app::TfAbout*>();
      saved = box != nullptr && box->grab().save(output);
      if (box != nullptr) box->accept();
    });
    tolva::testing::Action(window, "ActionAbout")->trigger();
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
