#pragma once

// What the user sees when a guided check ends: the verdict, where the
// report went, how it stands against an earlier report, and the report on
// paper or as PDF. It stays open beside the window until closed.

#include <QDialog>
#include <functional>

#include "protocol/bring_up_report.h"

class QLabel;
class QUrl;

namespace tolva::app {

class CheckSummaryDialog : public QDialog {
  Q_OBJECT

 public:
  // `savedTo` is the HTML file the report was saved to; empty when it was not.
  // `choosePdfPath` is asked for the PDF's file name (the suggestion given).
  CheckSummaryDialog(protocol::BringUpReport report, const QString& savedTo,
                     std::function<QString(const QString&)> choosePdfPath, QWidget* parent);

  // Opens a file or folder with the desktop's program for it.
  void OnOpen(std::function<void(const QUrl&)> open);

  void PrintButtonClick();
  void PdfButtonClick();

 private:
  protocol::BringUpReport report_;
  std::function<QString(const QString&)> choosePdfPath_;
  std::function<void(const QUrl&)> open_;
  QLabel* ResultLabel = nullptr;
};

}  // namespace tolva::app
