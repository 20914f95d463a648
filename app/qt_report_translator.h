#pragma once

// The walk's and the report's words through the installed language
// module's catalogue (context "ReportTexts"), as the window shows its own.

#include "protocol/report_texts.h"

namespace tolva::app {

class QtReportTranslator final : public protocol::Translator {
 public:
  // Used by the walk and the report while this object lives.
  QtReportTranslator();
  ~QtReportTranslator() override;
  QtReportTranslator(const QtReportTranslator&) = delete;
  QtReportTranslator& operator=(const QtReportTranslator&) = delete;

  std::string Translate(const char* source) const override;
};

}  // namespace tolva::app
