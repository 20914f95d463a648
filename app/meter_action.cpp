// «Мультиметр…» in the window: the meter's dialog beside the window. It
// reads no board, so it is offered in every state; opened again, the one
// dialog is raised.

#include "app/guided_check_dialog.h"
#include "app/main_window.h"
#include "app/meter_dialog.h"
#include "app/meter_feed.h"

namespace tolva::app {

void TfTolvaDuzere::ActionMeterExecute() {
  if (meter_ == nullptr) {
    meter_ = new MeterDialog(*meterFeed_, this);
    meter_->setAttribute(Qt::WA_DeleteOnClose);
  }
  meter_->show();
  meter_->raise();
  meter_->activateWindow();
}

// The test bed's meter reads the virtual board where the guided check
// holds the probe; elsewhere it reads nothing.
double TfTolvaDuzere::VirtualMeterVolts() const {
  if (!services_.pointVolts || guidedCheck_ == nullptr) return 0;
  const protocol::BringUpStep* step = guidedCheck_->CurrentStep();
  return step != nullptr ? services_.pointVolts(step->point) : 0;
}

}  // namespace tolva::app
