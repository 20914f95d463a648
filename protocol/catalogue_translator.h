#pragma once

// Texts translated from a table of (source, translation) pairs, as a build
// step writes them from a translation catalogue for a program without Qt.

#include <cstddef>
#include <map>
#include <string_view>

#include "protocol/report_texts.h"

namespace tolva::protocol {

struct CatalogueEntry {
  const char* source;
  const char* translation;
};

class CatalogueTranslator final : public Translator {
 public:
  CatalogueTranslator(const CatalogueEntry* entries, std::size_t count);
  std::string Translate(const char* source) const override;

 private:
  std::map<std::string_view, std::string_view> translations_;
};

}  // namespace tolva::protocol
