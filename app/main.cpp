// Tolva Duzere: finds a Norvalis-Tolva programmer board and walks its
// builder through the bring-up tests.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/qt_timer_service.h"
#include "app/screen_fit.h"
#include "app/translated_resource_strings.h"
#include "app/window_font.h"
#include "app/window_messages.h"
#include "app/window_options.h"
#include "host/guarded_main.h"
#include "host/link_stack.h"
#include "host/profile_location.h"
#include "host/version_text.h"
#include "link/link_facade.h"
#include "platform/program_image.h"
#include "protocol/command_set.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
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
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolva Duzere"));
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.zelmo.TolvaDuzere"));
  tolva::app::InstallFontSubstitutes();
  // Before any window exists, so that every layout is looked up through the module.
  const tolva::app::InterfaceLanguage language;
  const tolva::app::TranslatedResourceStrings resourceStrings;

  options.virtualBoardProfile = tolva::host::LocateBoardProfile(
      options.virtualBoardProfile, tolva::host::BoardProfileFolders(TOLVA_PROFILES_FROM_PROGRAM));
  tolva::app::QtTimerService timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  if (!stack) return Refuse(error);
  stack->OnTraceFailure(
      [](const std::string& what) { std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str()); });

  tolva::link::LinkFacade facade(stack->Link(), stack->Discovery());
  tolva::app::WindowMessages messages;
  stack->SetMessageSink(&messages);
  stack->SetResourceStrings(&resourceStrings);
  tolva::protocol::Identification identification(facade, messages);
  tolva::protocol::Connection connection(facade, identification, messages);
  tolva::protocol::CommandSet commands(facade);
  tolva::app::WindowServices services;
  services.discovery = &stack->Discovery();
  services.link = &facade;
  services.connection = &connection;
  services.commands = &commands;
  services.information = &information;
  services.waitClock = &stack->WaitClock();
  tolva::app::TfTolvaDuzere window(services);
  messages.SetOwner(&window);
  tolva::app::CentreOnScreen(window);
  window.show();
  const int status = QApplication::exec();
  return status == 0 && stack->TraceFailed() ? 1 : status;
}

}  // namespace

int main(int argc, char* argv[]) {
  return tolva::host::GuardedMain(kProgram, 1, [&] { return Main(argc, argv); });
}
