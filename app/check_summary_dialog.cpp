/*
 * Builds a summary of a finished check from a BringUpReport held by value. It shows the verdict
 * with its counts and where the HTML report was saved, adds a read-only comparison only when the
 * report has an earlier one, and keeps a result line that the PDF button fills. Printing and PDF
 * saving pass the same stored report to PrintReport and SaveReportPdf. Opening the report or its
 * folder goes through a callback set with OnOpen.
 */
#include "app/check_summary_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/busy_cursor.h"
#include "app/report_printing.h"
#include "protocol/comparison_lines.h"

namespace tolva::app {

namespace {

// Word-wrapped and mouse-selectable, so paths and verdicts can be copied; the object name lets
// findChild locate each label.
QLabel* Label(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

CheckSummaryDialog::CheckSummaryDialog(protocol::BringUpReport report, const QString& savedTo,
                                       std::function<QString(const QString&)> choosePdfPath,
                                       QWidget* parent)
    : QDialog(parent), report_(std::move(report)), choosePdfPath_(std::move(choosePdfPath)) {
  setObjectName(QStringLiteral("CheckSummary"));
  setWindowTitle(tr("Итог проверки"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label(QString::fromStdString(protocol::VerdictLine(report_) + " — " +
                                                 protocol::CountsLine(report_)),
                          "VerdictLabel", this));
  layout->addWidget(
      Label(savedTo.isEmpty() ? tr("Отчёт не сохранён.") : tr("Отчёт сохранён: %1").arg(savedTo),
            "SavedLabel", this));
  if (report_.earlier) {
    auto* comparison = new QPlainTextEdit(this);
    comparison->setObjectName(QStringLiteral("ComparisonText"));
    comparison->setReadOnly(true);
    for (const auto& line : protocol::ComparisonLines(report_)) {
      comparison->appendPlainText(QString::fromStdString(line));
    }
    layout->addWidget(comparison);
  }
  // Starts empty; only PdfButtonClick writes to it.
  ResultLabel = Label(QString(), "ResultLabel", this);
  layout->addWidget(ResultLabel);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* print = buttons->addButton(tr("Печать…"), QDialogButtonBox::ActionRole);
  print->setObjectName(QStringLiteral("PrintButton"));
  QPushButton* pdf = buttons->addButton(tr("Сохранить PDF…"), QDialogButtonBox::ActionRole);
  pdf->setObjectName(QStringLiteral("PdfButton"));
  layout->addWidget(buttons);
  // Both buttons exist only when a report file was saved. Each lambda copies the QFileInfo and
  // reads open_ only at click time, so OnOpen may be called after construction, and a click before
  // any OnOpen does nothing.
  if (!savedTo.isEmpty()) {
    // The report and its folder, opened as the desktop opens them.
    QPushButton* open = buttons->addButton(tr("Открыть отчёт"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("OpenReportButton"));
    QPushButton* folder = buttons->addButton(tr("Открыть папку"), QDialogButtonBox::ActionRole);
    folder->setObjectName(QStringLiteral("OpenFolderButton"));
    const QFileInfo file(savedTo);
    connect(open, &QPushButton::clicked, this, [this, file] {
      if (open_) open_(QUrl::fromLocalFile(file.absoluteFilePath()));
    });
    connect(folder, &QPushButton::clicked, this, [this, file] {
      if (open_) open_(QUrl::fromLocalFile(file.absolutePath()));
    });
  }
  connect(print, &QPushButton::clicked, this, &CheckSummaryDialog::PrintButtonClick);
  connect(pdf, &QPushButton::clicked, this, &CheckSummaryDialog::PdfButtonClick);
  // Only the Close button carries the reject role; the action-role buttons leave the dialog open.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The dialog deletes itself when closed, so it must be created with new and not used after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
}

void CheckSummaryDialog::OnOpen(std::function<void(const QUrl&)> open) {
  open_ = std::move(open);
}

void CheckSummaryDialog::PrintButtonClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // A cancelled print dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  const BusyCursor busy;
  PrintReport(report_, printer);
}

void CheckSummaryDialog::PdfButtonClick() {
  // The suggested name ends with the first ten characters of the report's date. With no chooser,
  // or an empty answer, nothing is saved and the result line stays as it was.
  const QString suggested =
      QStringLiteral("tolva-check-%1.pdf").arg(QString::fromStdString(report_.date).left(10));
  const QString path = choosePdfPath_ ? choosePdfPath_(suggested) : QString();
  if (path.isEmpty()) return;
  bool saved = false;
  {
    const BusyCursor busy;
    saved = SaveReportPdf(report_, path);
  }
  // The busy cursor ends with the block above, before the outcome is shown.
  ResultLabel->setText(saved ? tr("PDF сохранён: %1").arg(path)
                             : tr("Не удалось сохранить PDF: %1").arg(path));
}

}  // namespace tolva::app
