// Connecting to the programmer the user picked, and disconnecting.

#include <QLabel>

#include "app/busy_cursor.h"
#include "app/main_window.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"

namespace tolva::app {

// `tag` is the port-list index the chosen item carries; the main part of
// the split button carries 0, so it connects to the first entry whatever it is.
void TfTolvaDuzere::ActionConnectExecute(int tag) {
  if (!FPortList || tag < 0 || static_cast<std::size_t>(tag) >= FPortList->Count()) return;
  if (ConnectTo(FPortList->Name(static_cast<std::size_t>(tag)))) SetState(csConnected);
}

bool TfTolvaDuzere::ConnectTo(const std::string& PortName) {
  StatusUsbState->clear();
  StatusPgmModel->clear();
  int code = 0;
  {
    const BusyCursor busy;
    code = services_.connection->ConnectTo(PortName);
  }
  connectedPort_ = PortName;
  ShowConnectionStatus();
  return code == protocol::kIdentified;
}

std::string TfTolvaDuzere::PortInUse() const {
  const bool connected =
      FState == csConnected || FState == csTestSelected || FState == csTestRunning;
  return connected ? connectedPort_ : std::string();
}

// Through the owner of the board's powered state: whatever may still be on
// is turned off first, and a link found lost is reported.
void TfTolvaDuzere::Disconnect() {
  if (services_.power != nullptr) {
    services_.power->End();
  } else {
    services_.connection->Disconnect();
  }
  ShowConnectionStatus();
}

void TfTolvaDuzere::ShowConnectionStatus() {
  StatusUsbState->setText(QString::fromStdString(services_.connection->UsbState()));
  StatusPgmModel->setText(QString::fromStdString(services_.connection->Model()));
}

void TfTolvaDuzere::ActionDisconnectExecute() {
  if (FState < csConnected) return;
  Disconnect();
  SetState(csFound);
}

}  // namespace tolva::app
