// «Пошаговая проверка…»: the guided bring-up from the window, with the
// report saved where the user chooses.

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QToolButton>
#include <cstdio>

#include "app/check_summary_dialog.h"
#include "app/guided_check_dialog.h"
#include "app/main_window.h"
#include "app/window_messages.h"
#include "app/x1_probe_dialog.h"
#include "host/report_context.h"
#include "host/report_files.h"
#include "link/link_facade.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"
#include "support/program_information.h"
#include "ui_main_window.h"
#include "ui_test_pages.h"

namespace tolva::app {

namespace {

std::vector<protocol::StepRecord> AllSteps() {
  std::vector<protocol::StepRecord> records;
  for (const auto& step : protocol::BringUpSteps()) {
    records.push_back({&step, protocol::StepOutcome::kNotReached, {}});
  }
  return records;
}

QString FileList(const std::vector<std::string>& files) {
  QStringList names;
  for (const auto& file : files) names << QString::fromStdString(file);
  return names.join(QLatin1Char('\n'));
}

}  // namespace

// Offered while connected with no test running. The walk's dialog stays
// beside the window, which can still be looked through (tabs, drawings,
// zoom) and follows the steps; what would drive the board otherwise is
// locked until the walk ends, and the stop action stops the walk.
void TfTolvaDuzere::ActionGuidedCheckExecute() {
  if (services_.power == nullptr || guidedCheck_ != nullptr || probe_ != nullptr ||
      (FState != csConnected && FState != csTestSelected)) {
    return;
  }
  SetState(csConnected);
  protocol::BringUpReport report = NewBringUpReport();
  report.steps = AllSteps();
  guidedSavedTo_.clear();
  auto* dialog = new GuidedCheckDialog(
      services_.power->Commands(), *services_.link, std::move(report),
      [this](const protocol::BringUpReport& r) { guidedSavedTo_ = SaveBringUpReport(r); },
      meterFeed_, this);
  dialog->OnChooseMeter([this] { ActionMeterExecute(); });
  dialog->OnTestPage([this](int page) { ShowGuidedStep(page); });
  dialog->OnCompare([this] { return ChooseEarlierReport(); });
  dialog->OnAsk([this](const QString& question) { return Ask(question); });
  connect(dialog, &QDialog::finished, this, &TfTolvaDuzere::GuidedCheckEnded);
  guidedCheck_ = dialog;
  LockForGuidedCheck();
  dialog->show();
}

// The board, where and with what the check is made, and the computer's
// connection as the doctor finds it (not for the virtual board).
protocol::BringUpReport TfTolvaDuzere::NewBringUpReport() {
  protocol::BringUpReport report;
  report.board = {connectedPort_, "", services_.connection->Model(), services_.connection->Info()};
  host::FillReportContext(report, host::LocalDateNow(), services_.information,
                          services_.link->Link().Kind());
  if (services_.diagnose && !services_.virtualBoard) {
    report.connection = services_.diagnose(PortInUse());
  }
  return report;
}

void TfTolvaDuzere::GuidedCheckEnded() {
  GuidedCheckDialog* dialog = guidedCheck_;
  if (dialog == nullptr) return;
  guidedCheck_ = nullptr;
  dialog->deleteLater();
  ui->TestRunPanel->setEnabled(true);  // the pages drive the board again, in their tests
  if (!ending_ && dialog->Started()) ShowCheckSummary(dialog->Report(), guidedSavedTo_);
  // A lost link: one last idle command, the message, disconnected.
  if (dialog->Report().end == protocol::WalkEnd::kLinkLost) {
    LinkLost();
    return;
  }
  // Unless the window was closed meanwhile, which disconnected it.
  SetState(services_.power->Connected() ? csConnected : FState);
}

// The window follows the walk: the step's test chosen in the list, its
// instructions shown, its test points ringed on both drawings; -1 when
// the walk ends.
void TfTolvaDuzere::ShowGuidedStep(int page) {
  MarkTestPoints(page);
  if (page < 0) return;
  {
    const QSignalBlocker quiet(ui->TestListBox);
    ui->TestListBox->setCurrentRow(page);
  }
  ShowTestDocument(page);
  if (guidedCheck_ != nullptr && guidedCheck_->CurrentStep() != nullptr) {
    ShowStepSetting(*guidedCheck_->CurrentStep());
  }
}

// The step's test page shows what the walk has set, and only shows it: its
// controls are disabled and changed without their signals, since the walk,
// not the page, drives the board.
void TfTolvaDuzere::ShowStepSetting(const protocol::BringUpStep& step) {
  Ui::TfTestPages& pages = TestPages();
  TestPageControl->setCurrentIndex(static_cast<int>(step.page));
  ui->TestHaltPanel->setVisible(false);
  ui->TestRunPanel->setVisible(true);
  ui->TestRunPanel->setEnabled(false);
  const protocol::StepSetting& s = step.setting;
  const auto set = [](auto* control, auto apply) {
    const QSignalBlocker quiet(control);
    apply(control);
  };
  const auto check = [](QAbstractButton* button) {
    // A radio button's group tells of the change too.
    const QSignalBlocker quietGroup(button->group());
    const QSignalBlocker quiet(button);
    button->setChecked(true);
  };
  switch (step.page) {
    case protocol::TestPage::kVcc:
      set(pages.Vcc1Edit, [&](auto* edit) { edit->setValue(s.volts); });
      if (bench_) bench_->VccEditChange(s.volts);  // the feedback; nothing is sent outside a test
      break;
    case protocol::TestPage::kVpp:
      set(pages.Vpp2Edit, [&](auto* edit) { edit->setValue(s.volts); });
      if (bench_) bench_->VppEditChange(s.volts);
      break;
    case protocol::TestPage::kXVcc:
      set(pages.Vcc3Edit, [&](auto* edit) { edit->setValue(s.volts); });
      check(s.switchOn ? pages.XVccOnButton : pages.XVccOffButton);
      break;
    case protocol::TestPage::kXVpp:
      set(pages.Vpp4Edit, [&](auto* edit) { edit->setValue(s.volts); });
      check(s.switchOn ? pages.XVppOnButton : pages.XVppOffButton);
      break;
    case protocol::TestPage::kPins:
      set(pages.PinNameComboBox, [&](auto* box) { box->setCurrentIndex(s.signal); });
      check(s.high ? pages.PinState1Button : pages.PinState0Button);
      break;
    case protocol::TestPage::kX1:
      break;
  }
}

// While the walk drives the board nothing else may: the list, the run, the
// connection and the scan wait; the stop action stops the walk.
void TfTolvaDuzere::LockForGuidedCheck() {
  ui->TestListBox->setEnabled(false);
  for (QAction* action : {ui->ActionRun, ui->ActionScanUsb, ui->ActionConnect, ui->ActionDisconnect,
                          ui->ActionGuidedCheck, ui->ActionX1Probe}) {
    action->setEnabled(false);
  }
  ToolSubmenuConnect->setEnabled(false);
  ui->MenuSubmenuConnect->setEnabled(false);
  ui->ActionStop->setEnabled(true);
}

QString TfTolvaDuzere::ChooseEarlierReport() {
  if (services_.chooseEarlierReport) return services_.chooseEarlierReport();
  return QFileDialog::getOpenFileName(this, tr("Сравнить с отчётом"), QString(),
                                      tr("Отчёт JSON (*.json)"));
}

QString TfTolvaDuzere::ChooseReportPath(const QString& suggested) {
  if (services_.chooseReportPath) return services_.chooseReportPath(suggested);
  const bool pdf = suggested.endsWith(QStringLiteral(".pdf"));
  // Replacing is asked below, once for both files of a report.
  return QFileDialog::getSaveFileName(
      this, pdf ? tr("Сохранить PDF") : tr("Сохранить отчёт"), suggested,
      pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("HTML (*.html)"), nullptr,
      pdf ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

bool TfTolvaDuzere::Ask(const QString& question) {
  if (services_.ask) return services_.ask(question);
  return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
}

// Asked until the report is saved or the user gives up: a name that cannot
// be written or a file the user keeps only means choosing again, so typed
// readings are not lost to a wrong folder.
QString TfTolvaDuzere::SaveBringUpReport(const protocol::BringUpReport& report) {
  const std::string stem = host::DefaultReportStem(host::LocalDateNow());
  const std::string html = protocol::ReportHtml(report);
  const std::string json = protocol::ReportJson(report);
  for (;;) {
    // The program may be asked to end while the user is asked.
    if (ending_) return SaveUnattended(stem, html, json);
    const QString path = ChooseReportPath(QString::fromStdString(stem + ".html"));
    // Readings are never thrown away unasked: a save dialog cancelled (or
    // taken away by the program's end) keeps the report under its own name
    // in the documents folder, and the summary says where.
    if (path.isEmpty()) return SaveUnattended(stem, html, json);
    const host::ReportFiles files = host::ReportFilesFor(path.toStdString(), stem);
    const auto existing = host::ExistingReportFiles(files);
    if (!existing.empty() && !Ask(tr("Заменить файлы отчёта?\n%1").arg(FileList(existing)))) {
      continue;
    }
    std::string error;
    if (host::SaveReportFiles(files, html, json, error)) return QString::fromStdString(files.html);
    WindowMessages messages;
    messages.SetOwner(this);
    messages.ShowMessage("Не удалось сохранить отчёт: " + error);
  }
}

// The report goes under its own name, never over another, where the user keeps documents.
QString TfTolvaDuzere::SaveUnattended(const std::string& stem, const std::string& html,
                                      const std::string& json) {
  QString folder = services_.unattendedReportFolder;
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const host::ReportFiles files =
      host::ReportFilesFor(QDir(folder).filePath(QString::fromStdString(stem)).toStdString(), stem);
  std::string error;
  if (!host::SaveReportFiles(files, html, json, error)) {
    if (ending_) {
      std::fprintf(stderr, "tolva-duzere: the report was not saved: %s\n", error.c_str());
    } else {
      WindowMessages messages;
      messages.SetOwner(this);
      messages.ShowMessage("Не удалось сохранить отчёт: " + error);
    }
    return {};
  }
  if (ending_)
    std::fprintf(stderr, "tolva-duzere: the report is saved to %s\n", files.html.c_str());
  return QString::fromStdString(files.html);
}

void TfTolvaDuzere::ShowCheckSummary(const protocol::BringUpReport& report,
                                     const QString& savedTo) {
  auto* summary = new CheckSummaryDialog(
      report, savedTo, [this](const QString& suggested) { return ChooseReportPath(suggested); },
      this);
  summary->OnOpen([this](const QUrl& url) { OpenUrl(url); });
  summary->show();
}

}  // namespace tolva::app
