#include "protocol/english_texts.h"

namespace tolva {
// Written by the build from the catalogue (cmake/catalogue_table.cmake).
extern const protocol::CatalogueEntry kEnglishReportTexts[];
extern const std::size_t kEnglishReportTextsCount;
}  // namespace tolva

namespace tolva::protocol {

const Translator& EnglishTexts() {
  static const CatalogueTranslator english(kEnglishReportTexts, kEnglishReportTextsCount);
  return english;
}

}  // namespace tolva::protocol
