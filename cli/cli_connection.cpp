/*
 * Connects a command-line run to a programmer and reports the outcome, either as plain "result:",
 * "status:" and "model:" lines or as one JSON object. Connect picks the port, lets the connection
 * workflow identify the board, then adds a lost-link line and, for a refused open, a hint on
 * standard error. End ends the board's power and reports a lost link. HoldConnected puts Connect,
 * the caller's work and End inside an Interrupts guard, so a signal still passes through End and
 * Done before the exit status is chosen.
 */
#include "cli/cli_connection.h"

#include <cstdio>

#include "cli/commands.h"
#include "cli/doctor_command.h"
#include "cli/interrupts.h"
#include "cli/json_line.h"
#include "host/computer_diagnosis.h"
#include "protocol/text_escape.h"

namespace tolva::cli {

bool CliConnection::Connect(const std::string& port) {
  const auto list = facade_.GetPortList(true);
  // An explicit port wins; otherwise the first list entry is used, and with an empty list the name
  // stays empty and ConnectTo is handed "".
  const std::string name = !port.empty() ? port : (list->Empty() ? std::string() : list->Name(0));
  const int code = connection_.ConnectTo(name);
  if (json_) {
    PrintJsonLine("{\"result\":\"" + std::string(ResultName(code)) +
                  "\",\"code\":" + std::to_string(code) +
                  ",\"status\":" + protocol::JsonQuoted(connection_.UsbState()) +
                  ",\"model\":" + protocol::JsonQuoted(connection_.Model()) +
                  ",\"port\":" + protocol::JsonQuoted(name) + "}");
  } else {
    std::printf("result: %d\nstatus: %s\nmodel: %s\n", code, connection_.UsbState().c_str(),
                connection_.Model().c_str());
  }
  if (connection_.LinkLost()) PrintLinkLost();
  PrintHint(connection_.Refusal());
  // Only kIdentified counts as connected; any other code, a refused open included, returns false
  // after the outcome has been printed.
  return code == protocol::kIdentified;
}

// What the user can do about a refused open, on standard error.
void CliConnection::PrintHint(platform::OpenRefusal refusal) {
  const char* hint = nullptr;
  switch (refusal) {
    case platform::OpenRefusal::kNoPermission: {
      // The doctor says why this user may not open it, and the exact fix.
      std::fflush(stdout);
      // When the diagnosis printed at least one access hint, the generic line below is not added.
      if (PrintAccessHints(host::DiagnoseThisComputer())) return;
      hint = "hint: no permission to open the USB device; tolva-duzere-cli doctor tells why\n";
      break;
    }
    case platform::OpenRefusal::kBusy:
      hint = "hint: another program holds the USB device; close it and try again\n";
      break;
    case platform::OpenRefusal::kNotFound:
      hint = "hint: the USB device is gone since the scan; plug it in again\n";
      break;
    default:
      return;
  }
  std::fflush(stdout);
  std::fputs(hint, stderr);
}

bool CliConnection::End() {
  // Any other way the power ends returns false without printing; only kLinkLost adds the error
  // line.
  if (power_.End() != protocol::BoardPower::Ending::kLinkLost) return false;
  PrintLinkLost();
  return true;
}

void CliConnection::PrintLinkLost() const {
  if (json_) {
    PrintJsonLine(JsonObject({{"error", "link lost"}}));
  } else {
    std::printf("error: link lost\n");
  }
  std::fflush(stdout);
}

int HoldConnected(host::LinkStack& stack, const std::string& port, bool json,
                  const std::function<void(CliConnection&)>& hold) {
  Interrupts interrupts;
  CliConnection connection(stack, json);
  // An interrupt noted during Connect counts as not connected, so `hold` never runs and nothing is
  // set on the board.
  const bool connected = connection.Connect(port) && Interrupts::ExitStatus() == 0;
  if (connected) hold(connection);
  // End runs whether the connect failed, `hold` returned normally or `hold` stopped early.
  const bool lost = connection.End();
  std::fflush(stdout);
  // Done follows End, so on Windows a close event's handler keeps waiting until the board has been
  // left idle.
  interrupts.Done();
  // A signal's or closed output's status outranks both the connect result and a lost link.
  if (Interrupts::ExitStatus() != 0) return Interrupts::ExitStatus();
  return !connected || lost ? kExitFailed : kExitOk;
}

}  // namespace tolva::cli
