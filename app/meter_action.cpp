// «Мультиметр…» in the window: the meter's dialog beside the window. It
// reads no board, so it is offered in every state; opened again, the one
// dialog is raised.

#include "app/main_window.h"
#include "app/meter_dialog.h"

namespace tolva::app {

void TfTolvaDuzere::ActionMeterExecute() {
  if (meter_ == nullptr) {
    meter_ = new MeterDialog(this);
    meter_->setAttribute(Qt::WA_DeleteOnClose);
  }
  meter_->show();
  meter_->raise();
  meter_->activateWindow();
}

}  // namespace tolva::app
