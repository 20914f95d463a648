// Scanning for programmers and offering the USB ports for connection.

#include <QMenu>

#include "app/connect_item.h"
#include "app/main_window.h"
#include "link/port_discovery.h"
#include "ui_main_window.h"

namespace tolva::app {

bool TfTolvaDuzere::ScanPorts() {
  FPortList = services_.discovery->GetPortList(true);
  const bool found = !FPortList->Empty();
  // The items belong to their menu, which destroys them as it drops them.
  for (QMenu* menu : {ToolSubmenuConnectMenu, ui->MenuSubmenuConnect}) menu->clear();
  for (std::size_t i = 0; i < FPortList->Count(); ++i) {
    if (!QString::fromStdString(FPortList->Text(i)).toUpper().contains(QLatin1String("USB"))) {
      continue;
    }
    const QString caption = QString::fromStdString(FPortList->Name(i));
    const int tag = static_cast<int>(i);
    for (QMenu* menu : {ToolSubmenuConnectMenu, ui->MenuSubmenuConnect}) {
      auto* item = new ConnectItem(caption, tag, ui->ActionConnect, menu);
      connect(item, &ConnectItem::Executed, this, &TfTolvaDuzere::ActionConnectExecute);
      menu->addAction(item);
    }
  }
  return found;
}

void TfTolvaDuzere::ActionScanUsbExecute() {
  SetState(ScanPorts() ? csFound : csNoProgrammer);
}

}  // namespace tolva::app
