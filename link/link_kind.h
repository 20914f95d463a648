#pragma once

#include <cstdint>

namespace tolva::link {

// The transport of the open link; the USB kinds are 1 to 3.
enum TLinkKind : std::uint8_t {
  lkNone = 0,
  lkWinUsb = 1,
  lkMchpFile = 2,
  lkD2xx = 3,
  lkLpt = 4,
};

inline bool IsUsbKind(TLinkKind kind) {
  return kind >= lkWinUsb && kind <= lkD2xx;
}

}  // namespace tolva::link
