#include "app/check_summary_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/busy_cursor.h"
#include "app/report_printing.h"
#include "protocol/comparison_lines.h"

namespace tolva::app {

namespace {

QString VerdictText(const protocol::BringUpReport& report) {
  const auto s = protocol::Summarize(report);
  const std::string verdict = protocol::Verdict(s);
  const QString word = verdict == "pass"   ? QStringLiteral("все шаги в допуске")
                       : verdict == "fail" ? QStringLiteral("есть шаги вне допуска")
                                           : QStringLiteral("проверка не закончена");
  return QStringLiteral("Итог: %1. В допуске %2, вне допуска %3, пропущено %4, не пройдено %5.")
      .arg(word)
      .arg(s.passed)
      .arg(s.failed)
      .arg(s.skipped)
      .arg(s.notReached);
}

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
  setWindowTitle(QStringLiteral("Итог проверки"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label(VerdictText(report_), "VerdictLabel", this));
  layout->addWidget(Label(savedTo.isEmpty() ? QStringLiteral("Отчёт не сохранён.")
                                            : QStringLiteral("Отчёт сохранён: %1").arg(savedTo),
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
  ResultLabel = Label(QString(), "ResultLabel", this);
  layout->addWidget(ResultLabel);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* print = buttons->addButton(QStringLiteral("Печать…"), QDialogButtonBox::ActionRole);
  print->setObjectName(QStringLiteral("PrintButton"));
  QPushButton* pdf =
      buttons->addButton(QStringLiteral("Сохранить PDF…"), QDialogButtonBox::ActionRole);
  pdf->setObjectName(QStringLiteral("PdfButton"));
  layout->addWidget(buttons);
  connect(print, &QPushButton::clicked, this, &CheckSummaryDialog::PrintButtonClick);
  connect(pdf, &QPushButton::clicked, this, &CheckSummaryDialog::PdfButtonClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setAttribute(Qt::WA_DeleteOnClose);
}

void CheckSummaryDialog::PrintButtonClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const BusyCursor busy;
  PrintReport(report_, printer);
}

void CheckSummaryDialog::PdfButtonClick() {
  const QString suggested =
      QStringLiteral("tolva-check-%1.pdf").arg(QString::fromStdString(report_.date).left(10));
  const QString path = choosePdfPath_ ? choosePdfPath_(suggested) : QString();
  if (path.isEmpty()) return;
  bool saved = false;
  {
    const BusyCursor busy;
    saved = SaveReportPdf(report_, path);
  }
  ResultLabel->setText(saved ? QStringLiteral("PDF сохранён: %1").arg(path)
                             : QStringLiteral("Не удалось сохранить PDF: %1").arg(path));
}

}  // namespace tolva::app
