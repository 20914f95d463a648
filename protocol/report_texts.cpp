/*
 * Keeps the one translator that every report text goes through, in an atomic pointer, so a load
 * always sees a whole pointer. Tr falls back to the marked source text when none is set, and Arg
 * fills the %1 to %9 marks of a translated pattern.
 */
#include "protocol/report_texts.h"

#include <atomic>

namespace tolva::protocol {

namespace {

std::atomic<const Translator*> current{nullptr};

}  // namespace

void UseTranslator(const Translator* translator) {
  current = translator;
}

const Translator* CurrentTranslator() {
  return current;
}

std::string Tr(const char* source) {
  const Translator* translator = current;
  return translator != nullptr ? translator->Translate(source) : std::string(source);
}

std::string Arg(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // A '%' that is not followed by 1 to 9, or whose index is past the last argument (%3 with two
    // arguments), is copied unchanged along with what follows it.
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      text += args.begin()[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace tolva::protocol
