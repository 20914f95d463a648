// Tolva Duzere: finds a Norvalis-Tolva programmer board and walks its
// builder through the bring-up tests.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "app/main_window.h"
#include "app/qt_timer_service.h"
#include "app/window_font.h"
#include "app/window_messages.h"
#include "host/link_stack.h"
#include "host/program_options.h"
#include "link/link_facade.h"
#include "protocol/command_set.h"
#include "protocol/connection.h"
#include "protocol/identification.h"

namespace {

constexpr const char* kProgram = "tolva-duzere";

void CentreOnScreen(QWidget& window) {
  if (QScreen* screen = window.screen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

// Options left after the toolkit took its own.
tolva::host::ProgramOptions ReadOptions() {
  std::vector<std::string> args;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  auto options = tolva::host::ParseProgramOptions(args, true);
  if (options.error.empty() && !options.arguments.empty()) {
    options.error = "unexpected argument " + options.arguments.front();
  }
  return options;
}

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
  QMessageBox::critical(nullptr, QStringLiteral("Tolva Duzere"), QString::fromStdString(reason));
  return 2;
}

int Main(int argc, char* argv[]) {
  const QString noDisplay = tolva::app::MissingDisplayReason();
  if (!noDisplay.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(noDisplay));
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolva Duzere"));
  tolva::app::InstallFontSubstitutes();

  const auto options = ReadOptions();
  if (options.help) {
    std::printf("Usage: %s [options]\n%s", kProgram, tolva::host::kOptionsHelp);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", kProgram, TOLVA_VERSION);
    return 0;
  }
  if (!options.error.empty()) return Refuse(options.error);

  tolva::app::QtTimerService timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  if (!stack) return Refuse(error);
  stack->OnTraceFailure(
      [](const std::string& what) { std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str()); });

  tolva::link::LinkFacade facade(stack->Link(), stack->Discovery());
  tolva::app::WindowMessages messages;
  tolva::protocol::Identification identification(facade, messages);
  tolva::protocol::Connection connection(facade, identification, messages);
  tolva::protocol::CommandSet commands(facade);
  tolva::app::WindowServices services;
  services.discovery = &stack->Discovery();
  services.link = &facade;
  services.connection = &connection;
  services.commands = &commands;
  tolva::app::TfTolvaDuzere window(services);
  messages.SetOwner(&window);
  CentreOnScreen(window);
  window.show();
  const int status = QApplication::exec();
  return status == 0 && stack->TraceFailed() ? 1 : status;
}

}  // namespace

// Nothing escapes main: a failure that would end in std::terminate is one
// line and a failure status instead.
int main(int argc, char* argv[]) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", kProgram, failure.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unexpected failure\n", kProgram);
  }
  return 1;
}
