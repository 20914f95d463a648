#pragma once

// The text of a device attribute as Linux shows it (a file below /sys, or a
// parallel port's file below /proc/sys/dev/parport) turned into the value it
// stands for. The text ends at its first zero byte, as the C string it comes
// as does, and the kernel ends it with a line break.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolva::platform {

// A USB id (idVendor, idProduct): hexadecimal digits, with or without "0x",
// between blanks. std::nullopt for anything else or for a value above 0xFFFF.
std::optional<std::uint16_t> UsbIdFromAttribute(std::string_view text);

// A text attribute (serial) without the line breaks at its end.
std::string TextFromAttribute(std::string_view text);

// The first number of a port's base-addr ("888\t1912\n"): decimal digits
// after any blanks, followed by a blank or the end. std::nullopt for
// anything else or for a value above 0xFFFFFFFF.
std::optional<std::uint32_t> ParportBaseFromText(std::string_view text);

// The number of a parallel port from its device name ("parport0" gives 0):
// "parport" and decimal digits, nothing else. std::nullopt for other names
// (the subsystem also lists devices such as "parport0.0" or "parport_pc")
// and for numbers beyond 255.
std::optional<int> ParportNumberFromName(std::string_view name);

}  // namespace tolva::platform
