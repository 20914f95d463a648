#include "app/window_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace tolva::app {

void WindowMessages::ShowMessage(const std::string& text) {
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tolva Duzere"), QString::fromStdString(text),
                  QMessageBox::Ok, owner_);
  box.exec();
  if (busy) QApplication::restoreOverrideCursor();
}

}  // namespace tolva::app
