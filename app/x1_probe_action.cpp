// «Щуп X1…» in the window: the probe's dialog beside the window, which
// rings the contacts of what the wire touches on both drawings (in the
// wiring check, the point to touch) and, like the guided check, keeps
// everything else that drives the board locked.

#include "app/drawing_view.h"
#include "app/guided_check_dialog.h"
#include "app/main_window.h"
#include "app/x1_probe_dialog.h"
#include "protocol/board_power.h"
#include "protocol/test_signals.h"
#include "ui_main_window.h"

namespace tolva::app {

void TfTolvaDuzere::ActionX1ProbeExecute() {
  if (services_.power == nullptr || guidedCheck_ != nullptr || probe_ != nullptr ||
      (FState != csConnected && FState != csTestSelected)) {
    return;
  }
  SetState(csConnected);
  auto* dialog = new X1ProbeDialog(services_.power->Commands(), this);
  dialog->OnFinding([this](const auto& finding) { MarkProbeFinding(finding); });
  guidedSavedTo_.clear();
  dialog->OnWiringCheck(
      [this] { return NewBringUpReport(); },
      [this](const protocol::BringUpReport& r) { guidedSavedTo_ = SaveBringUpReport(r); });
  dialog->OnWiringPoint([this](const protocol::WiringPoint* point) { MarkWiringPoint(point); });
  connect(dialog, &QDialog::finished, this, &TfTolvaDuzere::X1ProbeEnded);
  probe_ = dialog;
  ui->TestRunPanel->setEnabled(false);
  LockForGuidedCheck();
  dialog->show();
}

// The contacts of the signal or the pair on the connectors, as the pin
// test's document names them; nothing for another finding.
void TfTolvaDuzere::MarkProbeFinding(const std::optional<protocol::ProbeFinding>& finding) {
  QStringList marks;
  if (finding && (finding->kind == protocol::ProbeFinding::Kind::kSignal ||
                  finding->kind == protocol::ProbeFinding::Kind::kPair)) {
    for (const int s : {finding->first, finding->second}) {
      if (s < 0 || s >= static_cast<int>(protocol::kSignalContacts.size())) continue;
      const auto& contacts = protocol::kSignalContacts[static_cast<std::size_t>(s)];
      marks << QStringLiteral("X2-%1").arg(contacts.x2);
      if (contacts.x1 != 0) marks << QStringLiteral("X1-%1").arg(contacts.x1);
    }
  }
  drawingSch_->SetMarks(marks);
  drawingPcb_->SetMarks(marks);
}

// The connector contact the wiring check asks for; the drawings mark no
// processor pins, so none for those.
void TfTolvaDuzere::MarkWiringPoint(const protocol::WiringPoint* point) {
  QStringList marks;
  if (point != nullptr && point->contact != protocol::WiringPoint::Contact::kProcessor) {
    marks << QString::fromStdString(point->Id()).replace(QLatin1Char(':'), QLatin1Char('-'));
  }
  drawingSch_->SetMarks(marks);
  drawingPcb_->SetMarks(marks);
}

void TfTolvaDuzere::X1ProbeEnded() {
  X1ProbeDialog* dialog = probe_;
  if (dialog == nullptr) return;
  probe_ = nullptr;
  dialog->deleteLater();
  ui->TestRunPanel->setEnabled(true);
  ShowTestPoints();
  if (!ending_ && dialog->WiringReport()) ShowCheckSummary(*dialog->WiringReport(), guidedSavedTo_);
  // A lost link: one last idle command, the message, disconnected.
  if (dialog->LinkLost()) {
    LinkLost();
    return;
  }
  SetState(services_.power->Connected() ? csConnected : FState);
}

}  // namespace tolva::app
