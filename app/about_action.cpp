// The help menu's boxes. "О программе...": the about box, made afresh for
// each opening and gone when it closes, with the version and build date the
// program worked out once.

#include "app/about_box.h"
#include "app/connection_doctor_dialog.h"
#include "app/main_window.h"
#include "support/program_information.h"

namespace tolva::app {

void TfTolvaDuzere::ActionAboutExecute() {
  TfAbout box(this);
  QString version;
  QString buildDate;
  if (services_.information != nullptr) {
    version = QString::fromStdString(services_.information->ProgramVersion());
    buildDate = QString::fromStdString(services_.information->ProgramBuildDate());
  }
  box.SetFacts(version, buildDate);
  box.CentreOn(*this);
  box.exec();
}

// "Диагностика подключения…": the doctor's findings, read afresh.
void TfTolvaDuzere::ActionConnectionDoctorExecute() {
  ConnectionDoctorDialog::Diagnose diagnose;
  if (services_.diagnose) diagnose = [this] { return services_.diagnose(PortInUse()); };
  ConnectionDoctorDialog dialog(diagnose, this);
  dialog.exec();
}

}  // namespace tolva::app
