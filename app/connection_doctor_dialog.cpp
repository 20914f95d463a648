/*
 * Shows the findings returned by a Diagnose callback in a two-column tree, with the chosen
 * finding's fix and evidence in a text pane below. Examine runs the callback again and rebuilds
 * the rows. ShowChosen and CopyFix find the finding by the current row's index, which matches
 * findings_ because the rows are added in the same order. The constructor runs Examine once, so
 * the dialog opens already filled.
 */
#include "app/connection_doctor_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/busy_cursor.h"

namespace tolva::app {

namespace {

// Any verdict other than ok, warning and problem gets the information icon.
QIcon VerdictIcon(protocol::FindingVerdict verdict) {
  switch (verdict) {
    case protocol::FindingVerdict::kOk:
      return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    case protocol::FindingVerdict::kWarning:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case protocol::FindingVerdict::kProblem:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
  }
}

}  // namespace

ConnectionDoctorDialog::ConnectionDoctorDialog(Diagnose diagnose, QWidget* parent)
    : QDialog(parent), diagnose_(std::move(diagnose)) {
  setObjectName(QStringLiteral("ConnectionDoctorDialog"));
  setWindowTitle(tr("Диагностика подключения"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(tr("Что мешает найти или открыть плату на этом компьютере. Выберите "
                              "строку, чтобы увидеть, как это исправить."),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("FindingsTree"));
  rows_->setHeaderLabels({tr("Проверка"), tr("Найдено")});
  rows_->setRootIsDecorated(false);
  rows_->setWordWrap(true);
  rows_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  rows_->header()->setStretchLastSection(true);
  // The tree and the fix pane share the height three to two.
  layout->addWidget(rows_, 3);
  details_ = new QPlainTextEdit(this);
  details_->setObjectName(QStringLiteral("FixText"));
  details_->setReadOnly(true);
  details_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(details_, 2);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  copy_ = buttons->addButton(tr("Копировать исправление"), QDialogButtonBox::ActionRole);
  copy_->setObjectName(QStringLiteral("CopyFixButton"));
  auto* again = buttons->addButton(tr("Проверить снова"), QDialogButtonBox::ActionRole);
  again->setObjectName(QStringLiteral("ExamineAgainButton"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(copy_, &QPushButton::clicked, this, [this] { CopyFix(); });
  connect(again, &QPushButton::clicked, this, [this] { Examine(); });
  // Every change of the current row refreshes the pane, including changes caused by clearing and
  // refilling the tree.
  connect(rows_, &QTreeWidget::currentItemChanged, this, [this] { ShowChosen(); });
  resize(760, 520);
  Examine();
}

// Reads the computer afresh; the first problem (else the first row) is chosen.
void ConnectionDoctorDialog::Examine() {
  {
    BusyCursor busy;
    // Without a callback the list is empty, which leaves no rows, an empty pane and a disabled
    // copy button.
    findings_ = diagnose_ ? diagnose_() : std::vector<protocol::Finding>{};
  }
  rows_->clear();
  QTreeWidgetItem* chosen = nullptr;
  for (const auto& f : findings_) {
    auto* row = new QTreeWidgetItem(
        rows_, {QString::fromStdString(f.check), QString::fromStdString(f.found)});
    row->setIcon(0, VerdictIcon(f.verdict));
    // The tooltip repeats the finding text for when the column is too narrow to show it.
    row->setToolTip(1, QString::fromStdString(f.found));
    if (chosen == nullptr && f.verdict == protocol::FindingVerdict::kProblem) chosen = row;
  }
  // With no rows, topLevelItem(0) is null and no row becomes current.
  if (chosen == nullptr) chosen = rows_->topLevelItem(0);
  rows_->setCurrentItem(chosen);
  // Called directly as well, because setCurrentItem emits nothing when the current item does not
  // change, such as none before and none after.
  ShowChosen();
}

void ConnectionDoctorDialog::ShowChosen() {
  const int at = rows_->currentItem() ? rows_->indexOfTopLevelItem(rows_->currentItem()) : -1;
  // No current row, or an index beyond the findings, clears the pane and disables copying.
  if (at < 0 || at >= static_cast<int>(findings_.size())) {
    details_->clear();
    copy_->setEnabled(false);
    return;
  }
  const auto& f = findings_[static_cast<std::size_t>(at)];
  // For example, a finding with no fix and two seen items shows "Исправлять нечего." followed by
  // two "Увидено:" lines.
  QString text = f.fix.empty()
                     ? tr("Исправлять нечего.")
                     : tr("Исправление:") + QLatin1Char('\n') + QString::fromStdString(f.fix);
  for (const auto& seen : f.evidence) {
    text += QLatin1Char('\n') + tr("Увидено: %1").arg(QString::fromStdString(seen));
  }
  details_->setPlainText(text);
  // Copying is offered only when there is a fix to copy.
  copy_->setEnabled(!f.fix.empty());
}

void ConnectionDoctorDialog::CopyFix() {
  const int at = rows_->currentItem() ? rows_->indexOfTopLevelItem(rows_->currentItem()) : -1;
  if (at < 0 || at >= static_cast<int>(findings_.size())) return;
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(findings_[static_cast<std::size_t>(at)].fix));
}

}  // namespace tolva::app
