// «Пошаговая проверка…»: the guided bring-up from the window, with the
// report saved where the user chooses.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <cstdio>

#include "app/guided_check_dialog.h"
#include "app/main_window.h"
#include "app/window_messages.h"
#include "link/link_facade.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"
#include "support/program_information.h"

namespace tolva::app {

namespace {

std::vector<protocol::StepRecord> AllSteps() {
  std::vector<protocol::StepRecord> records;
  for (const auto& step : protocol::BringUpSteps()) {
    records.push_back({&step, protocol::StepOutcome::kNotReached, {}});
  }
  return records;
}

// 2026-12-13T12:01:23+01:00: local time with its offset from UTC, always
// as digits (Qt writes "Z" for UTC, which the report's schema does not take).
std::string IsoDateWithOffset(const QDateTime& now) {
  const int offset = now.offsetFromUtc() / 60;
  const int minutes = offset < 0 ? -offset : offset;
  return QStringLiteral("%1%2%3:%4")
      .arg(now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), offset < 0 ? "-" : "+")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'))
      .toStdString();
}

bool WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.data(), static_cast<qint64>(text.size())) ==
         static_cast<qint64>(text.size());
}

}  // namespace

// Offered while connected with no test running; the walk starts from the
// connected state and returns to it.
void TfTolvaDuzere::ActionGuidedCheckExecute() {
  if (services_.power == nullptr || (FState != csConnected && FState != csTestSelected)) return;
  SetState(csConnected);
  protocol::BringUpReport report;
  report.date = IsoDateWithOffset(QDateTime::currentDateTime());
  // The version the build wrote into the program, as the about box shows it.
  if (services_.information != nullptr) report.version = services_.information->ProgramVersion();
  report.board = {connectedPort_, services_.connection->Model(), services_.connection->Info()};
  report.steps = AllSteps();
  GuidedCheckDialog dialog(
      services_.power->Commands(), *services_.link, std::move(report),
      [this](const protocol::BringUpReport& r) { SaveBringUpReport(r); }, this);
  // The drawings mark each step's test points while the walk runs.
  dialog.OnTestPage([this](int page) { MarkTestPoints(page); });
  guidedCheck_ = &dialog;
  if (!dialog.Finished()) dialog.exec();
  guidedCheck_ = nullptr;
  ShowTestPoints();
  // A lost link: one last idle command, the message, disconnected.
  if (dialog.Report().end == protocol::WalkEnd::kLinkLost) {
    LinkLost();
    return;
  }
  // Unless the window was closed meanwhile, which disconnected it.
  if (services_.power->Connected()) SetState(csConnected);
}

void TfTolvaDuzere::SaveBringUpReport(const protocol::BringUpReport& report) {
  const QString suggested =
      QStringLiteral("tolva-check-%1.html")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  QString path;
  if (ending_) {
    // Nobody is left to ask: the report goes under its suggested name.
    QString folder = services_.unattendedReportFolder;
    if (folder.isEmpty()) {
      folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    path = QDir(folder).filePath(suggested);
    std::fprintf(stderr, "tolva-duzere: the report is saved to %s\n", qPrintable(path));
  } else {
    path = services_.chooseReportPath
               ? services_.chooseReportPath(suggested)
               : QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить отчёт"), suggested,
                                              QStringLiteral("HTML (*.html)"));
  }
  if (path.isEmpty()) return;
  if (path.endsWith(QStringLiteral(".html"))) path.chop(5);
  if (!WriteText(path + QStringLiteral(".html"), protocol::ReportHtml(report)) ||
      !WriteText(path + QStringLiteral(".json"), protocol::ReportJson(report))) {
    WindowMessages messages;
    messages.SetOwner(this);
    messages.ShowMessage("Не удалось сохранить отчёт: " + path.toStdString());
  }
}

}  // namespace tolva::app
