#pragma once

// A bring-up report on paper or as PDF: the same page the HTML file shows,
// laid out for A4 across, so that every column up to the verdict and the
// comparison fits the width of the sheet.

#include <QString>

#include "protocol/bring_up_report.h"

class QPrinter;

namespace tolva::app {

// Prints the report on a printer already set up (by a print dialog, or for PDF).
void PrintReport(const protocol::BringUpReport& report, QPrinter& printer);

// Writes the report as a PDF file; false when it could not be written.
bool SaveReportPdf(const protocol::BringUpReport& report, const QString& path);

}  // namespace tolva::app
