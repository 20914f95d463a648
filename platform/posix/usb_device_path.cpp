#include "platform/posix/usb_device_path.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/memory_device_enumeration.h"
#include "platform/synthetic_device_registry.h"

namespace tolva::platform {

namespace {

constexpr std::uint16_t kFtdiVendorId = 0x0403;

// Each separator closes one field, so an empty text gives one empty field and "a##" gives "a", ""
// and "". The pieces are views into `text` and live only as long as it does.
std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, and every other byte must match exactly, so "VID_" equals "vid_".
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "<prefix>XXXX" with exactly four hexadecimal digits.
std::optional<std::uint16_t> PrefixedHex4(std::string_view text, std::string_view prefix) {
  if (text.size() != prefix.size() + 4 ||
      !EqualsIgnoringCase(text.substr(0, prefix.size()), prefix))
    return std::nullopt;
  const std::string_view digits = text.substr(prefix.size());
  std::uint16_t value = 0;
  // from_chars in base 16 takes either letter case but no "0x" and no sign. So "vid_0x12" stops
  // after the "0" and fails the end check below.
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<UsbDevicePath> ParseUsbDevicePath(const std::string& path) {
  // The instance cannot hold "#", so a well-formed path has exactly four fields.
  const auto fields = SplitFields(path, '#');
  if (fields.size() != 4 || !EqualsIgnoringCase(fields[0], "\\\\?\\usb")) return std::nullopt;
  const auto ids = SplitFields(fields[1], '&');
  // Exactly one "&" must sit between the ids, and an empty instance (as in "...##...") is refused.
  if (ids.size() != 2 || fields[2].empty()) return std::nullopt;
  const auto vendor = PrefixedHex4(ids[0], "vid_");
  const auto product = PrefixedHex4(ids[1], "pid_");
  if (!vendor || !product) return std::nullopt;
  return UsbDevicePath{*vendor, *product, std::string(fields[2])};
}

std::optional<UsbDevicePath> WinUsbDeviceOf(const std::string& path) {
  auto device = ParseUsbDevicePath(path);
  // A path that parses but carries kFtdiVendorId gives nothing, as does a path that does not
  // parse.
  if (device && device->vendorId == kFtdiVendorId) return std::nullopt;
  return device;
}

std::string UsbPlaceName(std::uint8_t bus, std::span<const std::uint8_t> ports) {
  // Bus 3 with ports {1, 2} gives "3-1.2"; bus 3 with no ports gives "usb3".
  if (ports.empty()) return "usb" + std::to_string(bus);
  std::string name = std::to_string(bus) + "-";
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (i > 0) name += '.';
    name += std::to_string(ports[i]);
  }
  return name;
}

std::string UsbInstanceName(const std::string& serialNumber, const std::string& placeName) {
  return PathSafeInstance(serialNumber.empty() ? placeName : serialNumber);
}

}  // namespace tolva::platform
