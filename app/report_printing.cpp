#include "app/report_printing.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

namespace tolva::app {

void PrintReport(const protocol::BringUpReport& report, QPrinter& printer) {
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPointSizeF(7);
  document.setDefaultFont(font);
  document.setHtml(QString::fromStdString(protocol::ReportHtml(report)));
  // Laid out on the printer's page itself: without a page size of its own
  // the document would add margins of two centimetres to the printer's.
  document.setDocumentMargin(0);
  document.setPageSize(printer.pageLayout().paintRectPoints().size());
  document.print(&printer);
}

bool SaveReportPdf(const protocol::BringUpReport& report, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setDocName(QStringLiteral("Tolva Duzere bring-up report"));
  PrintReport(report, printer);
  // QPrinter says nothing of a file it could not write: the file itself does.
  const QFileInfo written(path);
  return written.exists() && written.size() > 0;
}

}  // namespace tolva::app
