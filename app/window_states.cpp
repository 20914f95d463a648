// The window states: which actions and controls each state offers.

#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <optional>

#include "app/guided_check_dialog.h"
#include "app/main_window.h"
#include "app/x1_probe_dialog.h"
#include "ui_main_window.h"

namespace tolva::app {

namespace {

struct StateRow {
  bool scan;
  bool connect;
  bool disconnect;
  std::optional<bool> connectSubmenus;  // unset: left as the state before gave them
  bool clearSelection;
  bool listEnabled;
  bool listActive;  // window colour and upright font, else button face and italic
  bool run;
  bool stop;
  bool runPanel;
  bool haltPanel;
  bool guidedCheck;
};

// One row per state, in the order of TCheckerState.
constexpr StateRow kStateRows[] = {
    //  scan  conn   disc   submenus clear  list   active run    stop   runPnl halt   guided
    {true, false, false, false, true, false, false, false, false, false, false, false},
    {true, true, false, true, true, false, false, false, false, false, false, false},
    {false, false, true, std::nullopt, true, true, true, false, false, false, false, true},
    {false, false, true, std::nullopt, false, true, true, true, false, false, true, true},
    {false, false, false, std::nullopt, true, false, false, false, true, true, false, false},
};

}  // namespace

void TfTolvaDuzere::SetState(TCheckerState state) {
  FState = state;
  const StateRow& row = kStateRows[state];
  ui->ActionScanUsb->setEnabled(row.scan);
  ui->ActionConnect->setEnabled(row.connect);
  ui->ActionDisconnect->setEnabled(row.disconnect);
  if (row.connectSubmenus) {
    ToolSubmenuConnect->setEnabled(*row.connectSubmenus);
    ui->MenuSubmenuConnect->setEnabled(*row.connectSubmenus);
  }
  if (row.clearSelection) {
    // Clearing is not a choice of the user: it does not run the list's click handler.
    const QSignalBlocker quiet(ui->TestListBox);
    ui->TestListBox->clearSelection();
    ui->TestListBox->setCurrentRow(-1);
  }
  ui->TestListBox->setEnabled(row.listEnabled);
  ApplyListLook(row.listActive);
  ui->ActionRun->setEnabled(row.run);
  ui->ActionStop->setEnabled(row.stop);
  ui->ActionGuidedCheck->setEnabled(row.guidedCheck);
  ui->ActionX1Probe->setEnabled(row.guidedCheck);
  ui->TestRunPanel->setVisible(row.runPanel);
  ui->TestHaltPanel->setVisible(row.haltPanel);
  // setHidden: a label not yet shown with its window still keeps the choice.
  if (StatusDoctorLink != nullptr) {
    StatusDoctorLink->setHidden(state != csNoProgrammer || !services_.diagnose);
  }
  EnableLabels(this);
  ShowTestPoints();  // a choice cleared by the state takes its marks with it
  if (guidedCheck_ != nullptr || probe_ != nullptr) LockForGuidedCheck();
}

void TfTolvaDuzere::ApplyListLook(bool active) {
  QPalette palette = ui->TestListBox->palette();
  palette.setColor(QPalette::Base,
                   QApplication::palette().color(active ? QPalette::Base : QPalette::Button));
  ui->TestListBox->setPalette(palette);
  QFont font = ui->TestListBox->font();
  font.setItalic(!active);
  ui->TestListBox->setFont(font);
}

// A label attached to a control takes that control's enabled flag and its
// own visible flag.
void TfTolvaDuzere::EnableLabels(QWidget* root) {
  for (QObject* child : root->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (QWidget* focus = label->buddy()) {
        label->setEnabled(focus->isEnabled());
        label->setVisible(!focus->isHidden());
      }
      continue;
    }
    EnableLabels(widget);
  }
}

}  // namespace tolva::app
