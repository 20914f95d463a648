#pragma once

// The words of the guided check and of its report, in the language of the
// interface. They are written in the program's own language, Russian, and
// marked for the translation catalogue (context "ReportTexts"); the program
// sets the translator of its interface language once, at its start: the
// window the language module's, the command line the catalogue's English.

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the catalogue without translating it where it stands.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace tolva::protocol {

class Translator {
 public:
  virtual ~Translator() = default;
  // `source` in the interface language; `source` itself when it has no translation.
  virtual std::string Translate(const char* source) const = 0;
};

// From now on the texts come through `translator`; null: the program's own.
// The translator must outlive every use of the texts.
void UseTranslator(const Translator* translator);
const Translator* CurrentTranslator();

// A marked text in the interface language.
std::string Tr(const char* source);

// `pattern` with %1, %2, ... %9 replaced by `args` in turn.
std::string Arg(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace tolva::protocol
