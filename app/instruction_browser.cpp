#include "app/instruction_browser.h"

#include <QResizeEvent>

namespace tolva::app {

InstructionBrowser::InstructionBrowser(QWidget* parent) : QTextBrowser(parent) {}

void InstructionBrowser::HoldLayout() {
  held_ = true;
}

void InstructionBrowser::ReleaseLayout() {
  if (!held_) return;
  held_ = false;
  if (!resizedWhileHeld_) return;
  resizedWhileHeld_ = false;
  // The text browser lays its document out at its viewport's present width.
  QResizeEvent resize(viewport()->size(), QSize());
  QTextBrowser::resizeEvent(&resize);
}

void InstructionBrowser::resizeEvent(QResizeEvent* event) {
  if (held_) {
    resizedWhileHeld_ = true;
    return;
  }
  QTextBrowser::resizeEvent(event);
}

}  // namespace tolva::app
