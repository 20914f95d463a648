#include "protocol/catalogue_translator.h"

namespace tolva::protocol {

CatalogueTranslator::CatalogueTranslator(const CatalogueEntry* entries, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // An empty translation is an unfinished one: the source stays.
    if (*entries[i].translation != '\0') {
      translations_.emplace(entries[i].source, entries[i].translation);
    }
  }
}

std::string CatalogueTranslator::Translate(const char* source) const {
  const auto found = translations_.find(source);
  return std::string(found != translations_.end() ? found->second : std::string_view(source));
}

}  // namespace tolva::protocol
