#pragma once

// The USB device behind an interface path that the device enumeration
// wrote ("\\?\usb#vid_04d8&pid_fe6b#<instance>#{class}"), and the names by
// which a device found on the bus is matched against it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tolva::platform {

struct UsbDevicePath {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string instance;  // the third "#" field: the device's serial number or its place
};

// Nothing for a path that is not a USB interface path of that shape.
std::optional<UsbDevicePath> ParseUsbDevicePath(const std::string& path);

// The device that the WinUSB driver may open behind `path`. Never an FTDI
// chip: the D2XX driver serves those, and the WinUSB driver, which on
// Linux could open any device, must let the open fall through to it.
std::optional<UsbDevicePath> WinUsbDeviceOf(const std::string& path);

// Where the device sits, as the kernel names it: "<bus>-<port>.<port>…",
// or "usb<bus>" for a root hub.
std::string UsbPlaceName(std::uint8_t bus, std::span<const std::uint8_t> ports);

// The instance that the enumeration writes for a device: its serial number,
// or its place when it has none, made safe for a path field.
std::string UsbInstanceName(const std::string& serialNumber, const std::string& placeName);

}  // namespace tolva::platform
