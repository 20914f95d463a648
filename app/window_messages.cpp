/*
 * Shows a message in a modal box, offering the connection doctor for a no-link message.
 */
#include "app/window_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "protocol/messages.h"

namespace tolva::app {

void WindowMessages::ShowMessage(const std::string& text) {
  const bool busy = QApplication::overrideCursor() != nullptr;
  // The arrow covers the busy cursor only while the box is open.
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tolva Duzere"), QString::fromStdString(text),
                  QMessageBox::Ok, owner_);
  QPushButton* doctor = nullptr;
  // rfind at position 0 tests whether the text starts with the no-link message.
  if (openDoctor_ && text.rfind(protocol::kNoLinkMessage, 0) == 0) {
    doctor = box.addButton(QCoreApplication::translate("TfTolvaDuzere", "Диагностика подключения…"),
                           QMessageBox::HelpRole);
    doctor->setObjectName(QStringLiteral("OpenDoctorButton"));
  }
  box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  if (doctor != nullptr && box.clickedButton() == doctor) openDoctor_();
}

}  // namespace tolva::app
