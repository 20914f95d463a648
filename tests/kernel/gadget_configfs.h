#pragma once

// The gadget in configfs: the device's identity, one configuration with the
// FunctionFS function, and its link to the dummy controller (plugged in).

#include <cstdint>
#include <string>

namespace tolva::testing {

struct GadgetIdentity {
  std::uint16_t vendor = 0x04d8;
  std::uint16_t product = 0xfe6b;
  std::uint16_t release = 0x0100;
  std::string manufacturer = "Zelmo";
  std::string productText = "Norvalis-Tolva";
  std::string serial = "A001";
  bool fullSpeedOnly = false;
};

inline constexpr const char* kGadgetFolder = "/sys/kernel/config/usb_gadget/tolva";
inline constexpr const char* kFunctionName = "tolva";  // FunctionFS's device name

bool MakeGadget(const GadgetIdentity& identity);
// Plugs the gadget into the dummy controller; false when it cannot.
bool PlugGadget();

}  // namespace tolva::testing
