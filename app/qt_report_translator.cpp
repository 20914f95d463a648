/*
 * Passes protocol report texts through Qt's catalogue (context "ReportTexts") while registered.
 */
#include "app/qt_report_translator.h"

#include <QCoreApplication>

namespace tolva::app {

QtReportTranslator::QtReportTranslator() {
  protocol::UseTranslator(this);
}

QtReportTranslator::~QtReportTranslator() {
  // Unregisters only if still current, keeping any later translator.
  if (protocol::CurrentTranslator() == this) protocol::UseTranslator(nullptr);
}

std::string QtReportTranslator::Translate(const char* source) const {
  return QCoreApplication::translate("ReportTexts", source).toStdString();
}

}  // namespace tolva::app
