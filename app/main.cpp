// Tolva Duzere: finds a Norvalis-Tolva programmer board and walks its
// builder through the bring-up tests.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/qt_timer_service.h"
#include "app/translated_resource_strings.h"
#include "app/window_font.h"
#include "app/window_messages.h"
#include "host/link_stack.h"
#include "host/program_options.h"
#include "host/version_text.h"
#include "link/link_facade.h"
#include "platform/program_image.h"
#include "protocol/command_set.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "support/program_information.h"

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

// "--version" answers without a display, as a command-line query should.
bool AsksForVersion(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = tolva::host::ParseProgramOptions(args, true);
  return options.version && !options.help && options.error.empty();
}

}  // namespace

int main(int argc, char* argv[]) {
  tolva::support::ProgramInformation information(tolva::platform::SystemProgramImage());
  if (AsksForVersion(argc, argv)) {
    std::fputs(tolva::host::VersionText(kProgram, information).c_str(), stdout);
    return 0;
  }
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
    std::fputs(tolva::host::VersionText(kProgram, information).c_str(), stdout);
    return 0;
  }
  if (!options.error.empty()) return Refuse(options.error);
  // Before any window exists, so that every layout is looked up through the module.
  const tolva::app::InterfaceLanguage language;
  const tolva::app::TranslatedResourceStrings resourceStrings;

  tolva::app::QtTimerService timers;
  std::string error;
  auto stack = tolva::host::LinkStack::Create(options, timers, error);
  if (!stack) return Refuse(error);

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
  tolva::app::TfTolvaDuzere window(services);
  messages.SetOwner(&window);
  CentreOnScreen(window);
  window.show();
  return QApplication::exec();
}
