// Connecting to the programmer the user picked, and disconnecting.

#include <QApplication>
#include <QLabel>

#include "app/busy_cursor.h"
#include "app/main_window.h"
#include "link/link_facade.h"
#include "protocol/identification.h"
#include "protocol/messages.h"
#include "protocol/model_catalogue.h"

namespace tolva::app {

namespace {

constexpr int kIdentified = 4;

QString ModelLine(const protocol::TProgrammerInfo& info) {
  const std::string model = protocol::FindModelName(info.HardwareId, info.ChipSet);
  return QString::asprintf("%s версия %d.%d.%d, зарузчик %d.%d", model.c_str(),
                           info.FirmwareVersion >> 8, info.FirmwareVersion & 0xFF,
                           info.FirmwareBuild, info.BootVersion >> 4, info.BootVersion & 0x0F);
}

}  // namespace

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
    code = services_.identification->IdentifyProgrammer(PortName);
  }
  if (code <= 0) {
    services_.messages->ShowMessage(protocol::kNoLinkMessage);
    return false;
  }
  StatusUsbState->setText(QStringLiteral("найден"));
  if (code != kIdentified) {
    services_.link->ClosePort();
    return false;
  }
  StatusUsbState->setText(QStringLiteral("подключен"));
  StatusPgmModel->setText(ModelLine(services_.identification->ProgrammerInfo));
  return true;
}

void TfTolvaDuzere::Disconnect() {
  services_.link->ClosePort();
  StatusUsbState->clear();
  StatusPgmModel->clear();
}

void TfTolvaDuzere::ActionDisconnectExecute() {
  if (FState < csConnected) return;
  Disconnect();
  SetState(csFound);
}

}  // namespace tolva::app
