// Tolva Duzere: finds a Norvalis-Tolva programmer board and walks its
// builder through the bring-up tests.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "app/window_application.h"
#include "app/window_options.h"
#include "app/window_program.h"
#include "host/guarded_main.h"
#include "host/profile_location.h"
#include "host/version_text.h"
#include "platform/program_image.h"
#include "support/program_information.h"

namespace {

constexpr const char* kProgram = "tolva-duzere";

// A refused start is one line on standard error and exit status 2, as for
// any command-line program: a message box would wait for a click that, from a
// script or without a display, never comes.
int Refuse(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
  return 2;
}

QStringList ArgumentList(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int Main(int argc, char* argv[]) {
  tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
  auto parsed = tolva::app::ParseWindowOptions(ArgumentList(argc, argv));
  auto& options = parsed.program;
  if (!options.error.empty()) return Refuse(options.error);
  if (options.help) {
    std::fputs(qPrintable(tolva::app::WindowHelpText()), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(tolva::host::VersionText(kProgram, information).c_str(), stdout);
    return 0;
  }
  const QString noDisplay = tolva::app::MissingDisplayReason();
  if (!parsed.platformNamed && !noDisplay.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(noDisplay));
    return 1;
  }
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
  // Qt 6 follows the screen's scaling by itself; Qt 5.15 (the 32-bit Windows
  // build) only when asked, and then in the same way.
  QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
  tolva::app::WindowApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolva Duzere"));
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.zelmo.TolvaDuzere"));
  options.virtualBoardProfile = tolva::host::LocateBoardProfile(
      options.virtualBoardProfile, tolva::host::BoardProfileFolders(TOLVA_PROFILES_FROM_PROGRAM));
  return tolva::app::RunWindowProgram(kProgram, options, information);
}

}  // namespace

int main(int argc, char* argv[]) {
  return tolva::host::GuardedMain(kProgram, 1, [&] { return Main(argc, argv); });
}
