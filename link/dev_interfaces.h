#pragma once

// The device-interface classes searched for boards and parallel ports.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/device_enumeration.h"
#include "platform/system_device_enumeration.h"

namespace tolva::link {

struct TDevInterface {
  platform::Guid GUID;
  std::string_view VIDPID;  // must occur, ignoring case, in the device instance identifier
};

// Searched in this order.
inline constexpr std::array<TDevInterface, 5> DevInterfaces{{
    {{0x58D07210, 0x27C1, 0x11DD, {0xBD, 0x0B, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66}},
     "vid_04d8&pid_fe6b"},
    {{0x6B5258F1, 0x027F, 0x4C5A, {0x9F, 0x3E, 0xD7, 0xAD, 0x06, 0x96, 0x92, 0x97}},
     "vid_04d8&pid_fe6b"},
    {{0x5354FA28, 0x6D14, 0x4E35, {0xA1, 0xF5, 0x75, 0xBB, 0x54, 0xE6, 0x03, 0x0F}},
     "vid_04d8&pid_fe6b"},
    {{0x219D0508, 0x57A8, 0x4FF5, {0x97, 0xA1, 0xBD, 0x86, 0x58, 0x7C, 0x6C, 0x7E}},
     "vid_0403&pid_fe6b"},
    {{0x811FC6A5, 0xF728, 0x11D0, {0xA5, 0x37, 0x00, 0x00, 0xF8, 0x75, 0x3E, 0xD1}}, "LPTENUM"},
}};

inline constexpr std::uint16_t kMicrochipVendorId = 0x04D8;
inline constexpr std::uint16_t kFtdiVendorId = 0x0403;
inline constexpr std::uint16_t kBoardProductId = 0xFE6B;

// The classes under which systems without interface classes of their own
// present boards and parallel ports: the first class of each vendor.
inline platform::BoardDeviceClasses BoardClasses() {
  return {{{{kMicrochipVendorId, DevInterfaces[0].GUID}, {kFtdiVendorId, DevInterfaces[3].GUID}}},
          kBoardProductId,
          DevInterfaces[4].GUID};
}

}  // namespace tolva::link
