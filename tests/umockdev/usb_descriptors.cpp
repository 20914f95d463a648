/*
 * Builds the bytes an emulated device shows and answers with, from its EmulatedDeviceFacts.
 * UsbDescriptors lays out the device descriptor followed by one configuration.
 * StandardRequestAnswer serves the control pipe by slicing that same byte run at
 * kDeviceDescriptorSize, so sysfs and the control pipe always agree. String indexes 1 to 3 go only
 * to non-empty texts, and StringAnswer stalls for an empty one, so a missing string is both absent
 * from the descriptor and refused on request.
 */
#include "usb_descriptors.h"

#include <algorithm>
#include <initializer_list>

namespace tolva::testing {

namespace {

constexpr std::uint8_t kDirectionIn = 0x80;
constexpr std::uint8_t kGetStatus = 0;
constexpr std::uint8_t kClearFeature = 1;
constexpr std::uint8_t kGetDescriptor = 6;
constexpr std::uint8_t kGetConfiguration = 8;
constexpr std::uint8_t kSetConfiguration = 9;
constexpr std::uint8_t kSetInterface = 11;
constexpr std::uint8_t kMaxPacket = 64;
constexpr std::uint8_t kDeviceType = 1;
constexpr std::uint8_t kConfigurationType = 2;
constexpr std::uint8_t kStringType = 3;

void Append(std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> more) {
  for (std::uint8_t b : more) bytes.push_back(b);
}
void Append16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  // Little-endian, low byte first: 0x04D8 becomes D8 04.
  Append(bytes, {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)});
}
std::uint8_t StringIndex(const std::string& text, std::uint8_t index) {
  // Index 0 tells the host the device has no such string.
  return text.empty() ? 0 : index;
}

// The text's characters as UTF-16LE (the tests use ASCII).
std::vector<std::uint8_t> StringDescriptor(const std::string& text) {
  // The cap keeps the length byte in range: 126 characters make 2 + 252 = 254 bytes, and "A001"
  // gives 10.
  const std::size_t chars = std::min<std::size_t>(text.size(), 126);
  std::vector<std::uint8_t> descriptor{static_cast<std::uint8_t>(2 + 2 * chars), kStringType};
  for (std::size_t i = 0; i < chars; ++i)
    Append(descriptor, {static_cast<std::uint8_t>(text[i]), 0});
  return descriptor;
}

std::optional<std::vector<std::uint8_t>> StringAnswer(const EmulatedDeviceFacts& facts,
                                                      std::uint8_t index) {
  const std::string* text = nullptr;
  switch (index) {
    case 0:
      return std::vector<std::uint8_t>{4, kStringType, 0x09, 0x04};  // English (United States)
    case 1:
      text = &facts.manufacturer;
      break;
    case 2:
      text = &facts.product;
      break;
    case 3:
      text = &facts.serial;
      break;
    default:
      return std::nullopt;
  }
  if (text->empty()) return std::nullopt;  // the descriptor names no such string
  return StringDescriptor(*text);
}

}  // namespace

std::vector<std::uint8_t> UsbDescriptors(const EmulatedDeviceFacts& f) {
  // The device: USB 2.0, 64-byte control pipe, one configuration.
  std::vector<std::uint8_t> bytes{
      kDeviceDescriptorSize, kDeviceType, 0x00, 0x02, 0, 0, 0, kMaxPacket};
  Append16(bytes, f.vendorId);
  Append16(bytes, f.productId);
  Append16(bytes, f.release);
  Append(bytes,
         {StringIndex(f.manufacturer, 1), StringIndex(f.product, 2), StringIndex(f.serial, 3), 1});
  // Its configuration: 32 bytes in all, bus-powered, 100 mA; interface 0,
  // vendor-specific, with its two bulk pipes.
  Append(bytes, {9, kConfigurationType, 32, 0, 1, 1, 0, 0x80, 50});
  Append(bytes, {9, 4, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0});
  Append(bytes, {7, 5, f.inPipe, 2, kMaxPacket, 0, 0});
  Append(bytes, {7, 5, f.outPipe, 2, kMaxPacket, 0, 0});
  return bytes;
}

std::optional<std::vector<std::uint8_t>> StandardRequestAnswer(const EmulatedDeviceFacts& facts,
                                                               const SetupPacket& setup) {
  // Bit 7 clear marks a host-to-device request. Only these three are accepted, with no data stage,
  // and every other one stalls.
  if ((setup.requestType & kDirectionIn) == 0) {
    if (setup.request == kSetConfiguration || setup.request == kSetInterface ||
        setup.request == kClearFeature)
      return std::vector<std::uint8_t>{};
    return std::nullopt;
  }
  if (setup.request == kGetStatus) return std::vector<std::uint8_t>{0, 0};
  // The one configuration, value 1, is reported as set whatever came before.
  if (setup.request == kGetConfiguration) return std::vector<std::uint8_t>{1};
  if (setup.request != kGetDescriptor) return std::nullopt;
  const auto all = UsbDescriptors(facts);
  // The first 18 bytes are the device descriptor. The rest is the whole configuration, returned in
  // one piece.
  const auto split = all.begin() + kDeviceDescriptorSize;
  // The descriptor type sits in the high byte and its index in the low one, so 0x0302 asks for
  // string 2, the product.
  switch (setup.value >> 8) {
    case kDeviceType:
      return std::vector<std::uint8_t>(all.begin(), split);
    case kConfigurationType:
      return std::vector<std::uint8_t>(split, all.end());
    case kStringType:
      return StringAnswer(facts, static_cast<std::uint8_t>(setup.value & 0xFF));
    default:
      return std::nullopt;
  }
}

}  // namespace tolva::testing
