// Any bytes as the text of a device attribute (an id, a serial, a parallel
// port's base-addr) and as a parallel port's device name. Each decoder
// agrees with a plain reference decoder; an
// id or base it accepts is the value the C library's strtoul and stream
// extraction read from the same text, so no text the system writes changes
// its value; a text attribute is the text up to its zero byte without the
// line breaks at its end.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/sysfs_attribute_text.h"

namespace {

using tolva::platform::ParportBaseFromText;
using tolva::platform::ParportNumberFromName;
using tolva::platform::TextFromAttribute;
using tolva::platform::UsbIdFromAttribute;

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Digits of `base` only, at least one, at most `max`.
std::optional<std::uint64_t> ReferenceNumber(std::string_view digits, int base, std::uint64_t max) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto u = static_cast<unsigned char>(c);
    int digit = 0;
    if (std::isdigit(u)) {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(u)) {
      digit = std::tolower(u) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + static_cast<std::uint64_t>(digit);
    if (value > max) return std::nullopt;
  }
  return value;
}

std::optional<std::uint64_t> ReferenceUsbId(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  return ReferenceNumber(text, 16, 0xFFFF);
}

std::optional<std::uint64_t> ReferenceParportBase(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return ReferenceNumber(text.substr(0, end), 10, 0xFFFFFFFF);
}

void CheckUsbId(std::string_view text, const std::string& cString) {
  const auto id = UsbIdFromAttribute(text);
  const auto reference = ReferenceUsbId(cString);
  if (id.has_value() != reference.has_value() || (id && *id != *reference)) __builtin_trap();
  if (!id) return;
  char* end = nullptr;
  const unsigned long before = std::strtoul(cString.c_str(), &end, 16);
  if (end == cString.c_str() || before != *id) __builtin_trap();
}

void CheckText(std::string_view text, const std::string& cString) {
  const std::string value = TextFromAttribute(text);
  if (cString.compare(0, value.size(), value) != 0) __builtin_trap();
  if (!value.empty() && (value.back() == '\n' || value.back() == '\r')) __builtin_trap();
  for (std::size_t i = value.size(); i < cString.size(); ++i) {
    if (cString[i] != '\n' && cString[i] != '\r') __builtin_trap();
  }
}

void CheckParportBase(std::string_view text, const std::string& cString) {
  const auto base = ParportBaseFromText(text);
  const auto reference = ReferenceParportBase(cString);
  if (base.has_value() != reference.has_value() || (base && *base != *reference)) {
    __builtin_trap();
  }
  if (!base) return;
  std::istringstream stream(cString);
  unsigned long before = 0;
  if (!(stream >> before) || before != *base) __builtin_trap();
}

// A port number is exactly what follows "parport" when that is digits only,
// read as a number of at most 255; the name then builds a path below
// /proc/sys/dev/parport with no separator or dot in it.
void CheckParportName(std::string_view name) {
  const auto number = ParportNumberFromName(name);
  const bool named = name.substr(0, 7) == "parport";
  const auto reference = named ? ReferenceNumber(name.substr(7), 10, 255) : std::nullopt;
  if (number.has_value() != reference.has_value() ||
      (number && static_cast<std::uint64_t>(*number) != *reference)) {
    __builtin_trap();
  }
  if (number && name.find_first_of("/.") != std::string_view::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The decoders see the input exactly, zero bytes and all; what the system
  // hands over is the C string up to the first zero.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string cString(text.substr(0, text.find('\0')));
  CheckUsbId(text, cString);
  CheckText(text, cString);
  CheckParportBase(text, cString);
  CheckParportName(text);
  return 0;
}
