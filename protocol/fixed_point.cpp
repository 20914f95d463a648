#include "protocol/fixed_point.h"

#include <charconv>

namespace tolva::protocol {

std::string FixedPoint(double value, int decimals) {
  char text[400];  // the longest double in fixed notation has 309 digits before the point
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "nan";
  return std::string(text, end);
}

}  // namespace tolva::protocol
