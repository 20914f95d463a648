#pragma once

// Texts made from a pattern whose "%s" are filled in order, such as the
// resource strings a language module may replace. A pattern from outside
// cannot make the filling read beyond its arguments.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tolva::platform {

// Each "%s" takes the next argument (none left: nothing), "%%" gives "%",
// and any other "%" stays as it is.
std::string FillPattern(std::string_view pattern,
                        std::initializer_list<std::string_view> arguments);

}  // namespace tolva::platform
