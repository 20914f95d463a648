/*
 * Copies the pattern character by character, putting the next argument in place of each "%s" and
 * "%" in place of "%%". A final "%", or one before any other character, is copied as it is: ("%s
 * of %s%%", {"3", "5"}) gives "3 of 5%".
 */
#include "platform/text_pattern.h"

namespace tolva::platform {

std::string FillPattern(std::string_view pattern,
                        std::initializer_list<std::string_view> arguments) {
  std::string text;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 's') {
        if (next != arguments.end()) text += *next++;
        ++i;
        continue;
      }
      if (pattern[i + 1] == '%') {
        text += '%';
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

}  // namespace tolva::platform
