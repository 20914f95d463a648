// Any serial number and place of a USB device, and any bytes as an
// interface path: the instance the enumeration names a device by goes into
// an interface path and comes back out of it unchanged, and nothing that is
// not such a path is taken for one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/posix/usb_device_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolva::platform;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto parsed = ParseUsbDevicePath(text)) {
    if (parsed->instance.empty() || parsed->instance.find('#') != std::string::npos) {
      __builtin_trap();
    }
  }
  // serial NUL bus ports...
  const auto nul = text.find('\0');
  const std::string serial = text.substr(0, nul);
  const std::string rest = nul == std::string::npos ? std::string() : text.substr(nul + 1);
  const auto bus = static_cast<std::uint8_t>(rest.empty() ? 1 : rest[0]);
  const auto* ports = reinterpret_cast<const std::uint8_t*>(rest.data()) + (rest.empty() ? 0 : 1);
  const std::size_t portCount = rest.size() > 1 ? std::min<std::size_t>(rest.size() - 1, 7) : 0;
  const std::string place = UsbPlaceName(bus, std::span(ports, portCount));
  if (place.empty() || place.find_first_not_of("usb0123456789-.") != std::string::npos) {
    __builtin_trap();
  }
  const std::string instance = UsbInstanceName(serial, place);
  if (instance.empty() || instance.find('#') != std::string::npos) __builtin_trap();
  const std::string tail = "#{58d07210-27c1-11dd-bd0b-0800200c9a66}";
  const auto device = WinUsbDeviceOf("\\\\?\\usb#vid_04d8&pid_fe6b#" + instance + tail);
  if (!device || device->instance != instance || device->vendorId != 0x04D8 ||
      device->productId != 0xFE6B) {
    __builtin_trap();
  }
  // An FTDI chip is left to the D2XX driver.
  const std::string ftdi = "\\\\?\\usb#vid_0403&pid_fe6b#" + instance + tail;
  if (WinUsbDeviceOf(ftdi) || !ParseUsbDevicePath(ftdi)) __builtin_trap();
  return 0;
}
