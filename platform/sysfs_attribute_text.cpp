/*
 * Turns sysfs and procfs attribute text into values. Each reader first cuts the text at its first
 * zero byte and trims blanks as its format needs. It then hands the digits to WholeNumber, which
 * rejects any leftover character. TextFromAttribute only drops trailing line breaks.
 */
#include "platform/sysfs_attribute_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace tolva::platform {

namespace {

// The blanks strtoul and stream extraction skip in the "C" locale.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view UpToZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutBlanks(std::string_view text) {
  text = WithoutLeadingBlanks(text);
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);  // npos + 1: empty
}

// The whole of `digits` as a number in `base`: digits only (from_chars takes
// no sign for an unsigned value), none left over, none missing.
template <typename Value>
std::optional<Value> WholeNumber(std::string_view digits, int base) {
  // The value is parsed as uint32_t for every Value, so a number too big for a narrower Value is
  // caught by the max check below. A number beyond uint32_t fails inside from_chars with
  // result_out_of_range.
  std::uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (digits.empty() || error != std::errc() || stop != end ||
      value > std::numeric_limits<Value>::max()) {
    return std::nullopt;
  }
  return static_cast<Value>(value);
}

}  // namespace

std::optional<std::uint16_t> UsbIdFromAttribute(std::string_view text) {
  text = WithoutBlanks(UpToZero(text));
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // The prefix is stripped only when digits follow it: "0x" alone keeps its "x" and fails below,
    // while " 0x04d8\n" gives 0x4D8.
    text.remove_prefix(2);
  }
  return WholeNumber<std::uint16_t>(text, 16);
}

std::string TextFromAttribute(std::string_view text) {
  text = UpToZero(text);
  // Only CR and LF are dropped; other trailing blanks stay, and text made only of line breaks
  // gives empty.
  const auto last = text.find_last_not_of("\r\n");
  return std::string(last == std::string_view::npos ? std::string_view()
                                                    : text.substr(0, last + 1));
}

std::optional<std::uint32_t> ParportBaseFromText(std::string_view text) {
  text = WithoutLeadingBlanks(UpToZero(text));
  // "888\t1912\n" keeps "888" and gives 888; with no blank after the digits, the whole rest is
  // kept.
  text = text.substr(0, text.find_first_of(kBlanks));
  return WholeNumber<std::uint32_t>(text, 10);
}

std::optional<int> ParportNumberFromName(std::string_view name) {
  constexpr std::string_view kPrefix = "parport";
  if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  // uint8_t caps the number at 255; "parport0.0" fails on the leftover ".0" and "parport_pc" fails
  // on the "_".
  const auto number = WholeNumber<std::uint8_t>(name.substr(kPrefix.size()), 10);
  if (!number) return std::nullopt;
  return *number;
}

}  // namespace tolva::platform
