/*
 * Sets up and runs the window program after the application object exists: the interface language,
 * locale and translators first, then the link stack, the protocol workflows built on it, and a
 * WindowServices of pointers to them for the main window. Everything is a local of this function,
 * so every pointer the window holds stays valid until QApplication::exec returns. The result is
 * the event loop's status, or 2 when the options cannot make a link stack.
 */
#include "app/window_program.h"

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <string>

#include "app/interface_language.h"
#include "app/interface_locale.h"
#include "app/main_window.h"
#include "app/qt_report_translator.h"
#include "app/qt_timer_service.h"
#include "app/screen_fit.h"
#include "app/stop_signals.h"
#include "app/translated_resource_strings.h"
#include "app/window_messages.h"
#include "host/computer_diagnosis.h"
#include "host/link_stack.h"
#include "link/link_facade.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"
#include "protocol/identification.h"
#include "sim/board_voltages.h"

namespace tolva::app {

int RunWindowProgram(const char* program, const host::ProgramOptions& options,
                     support::ProgramInformation& information,
                     const std::function<void(QWidget&)>& beforeShow) {
  // Before any window exists, so that every layout is looked up through the module.
  const InterfaceLanguage language;
  const InterfaceLocale locale(language);
  const TranslatedResourceStrings resourceStrings;
  const QtReportTranslator reportTexts;

  QtTimerService timers;
  std::string error;
  // On failure `stack` is null and `error` holds the reason, which becomes one line on standard
  // error.
  auto stack = host::LinkStack::Create(options, timers, error);
  if (!stack) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 2;
  }
  // Trace failures are reported as they happen; the run goes on, and only the exit status at the
  // end remembers them.
  stack->OnTraceFailure([program](const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
  });

  link::LinkFacade facade(stack->Link(), stack->Discovery());
  WindowMessages messages;
  stack->SetMessageSink(&messages);
  stack->SetResourceStrings(&resourceStrings);
  // Built in dependency order: identification talks through the facade, the connection uses
  // identification, and power uses the connection, so none may be built before what it is given.
  protocol::Identification identification(facade, messages);
  protocol::Connection connection(facade, identification, messages);
  protocol::BoardPower power(facade, connection);
  WindowServices services;
  services.discovery = &stack->Discovery();
  services.link = &facade;
  services.connection = &connection;
  services.power = &power;
  services.information = &information;
  services.waitClock = &stack->WaitClock();
  if (host::ComputerCanBeDiagnosed()) services.diagnose = host::DiagnoseThisComputer;
  services.virtualBoard = stack->VirtualBoard() != nullptr;
  // Only a virtual board gets a meter; the lambda keeps the board's pointer, which the stack owns
  // for the whole run.
  if (sim::VirtualBoard* board = stack->VirtualBoard()) {
    services.pointVolts = [board](const std::string& point) {
      return sim::PointVolts(*board, point);
    };
  }
  TfTolvaDuzere window(services);
  messages.SetOwner(&window);
  // The doctor is offered only when the window holds an action with that object name.
  if (auto* doctor = window.findChild<QAction*>(QStringLiteral("ActionConnectionDoctor"))) {
    messages.OfferDoctor([doctor] { doctor->trigger(); });
  }
  // A signal, or the desktop's session ending, leaves the board idle first.
  const StopSignals stopSignals([&window](int status) { window.EndProgram(status); });
  // When the desktop session ends, the program ends with status 0.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                   [&window] { window.EndProgram(0); });
  CentreOnScreen(window);
  if (beforeShow) beforeShow(window);
  window.show();
  const int status = QApplication::exec();
  // A clean exit becomes 1 if any trace failed; a nonzero status from the loop is kept as it is.
  return status == 0 && stack->TraceFailed() ? 1 : status;
}

}  // namespace tolva::app
