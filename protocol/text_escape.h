#pragma once

// Text placed into JSON and HTML documents. Port names and other outside
// text may hold any bytes: invalid UTF-8 becomes U+FFFD, so the documents
// always parse.

#include <string>
#include <string_view>

namespace tolva::protocol {

// `text` as valid UTF-8.
std::string ValidUtf8(std::string_view text);
// A JSON string literal, quotes included.
std::string JsonQuoted(std::string_view text);
// Text for an HTML element or attribute.
std::string HtmlEscaped(std::string_view text);

}  // namespace tolva::protocol
