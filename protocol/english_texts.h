#pragma once

// The words of the walk and its report in English, as the translation
// catalogue gives them, for programs that speak English without Qt.

#include "protocol/catalogue_translator.h"

namespace tolva::protocol {

const Translator& EnglishTexts();

}  // namespace tolva::protocol
