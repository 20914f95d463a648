#pragma once

// Whether another program uses the serial port that the kernel's FTDI
// driver made of a board. Taking the chip's interface from that driver
// (as libftdi does to open it) hangs the port up under that program, so
// the board is then left alone and the user told it is busy.

#include <cstdint>
#include <string>
#include <vector>

namespace tolva::platform {

// The device nodes (/dev/ttyUSB…) of the serial ports on USB devices with
// these ids and this product string.
std::vector<std::string> SerialPortsOf(std::uint16_t vendor, std::uint16_t product,
                                       const std::string& productText);

struct HolderSearch {
  std::string processes = "/proc";
  std::vector<std::string> lockFolders = {"/run/lock", "/var/lock"};
};

// True when a process other than this one has `node` open (of those whose
// open files this user may see), or a UUCP lock file names a living one.
bool HeldByAnotherProgram(const std::string& node, const HolderSearch& where = {});

}  // namespace tolva::platform
