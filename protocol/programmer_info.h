#pragma once

#include <cstdint>

namespace tolva::protocol {

// What a board told about itself during identification; complete only after
// an identification that returned 4.
struct TProgrammerInfo {
  std::uint8_t HardwareId = 0;
  std::uint16_t FirmwareVersion = 0;  // major in the high byte
  std::uint8_t FirmwareBuild = 0;
  std::uint8_t BootVersion = 0;  // major in the high four bits
  std::uint8_t ChipSet = 0;
  std::uint16_t DateA = 0;  // packed dates, not interpreted
  std::uint16_t DateB = 0;
  std::uint8_t Frec = 0;
};

}  // namespace tolva::protocol
