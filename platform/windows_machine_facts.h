#pragma once

// What a Windows computer says about the way to a board, as the connection
// doctor reads it: the USB devices the set-up services list with the driver
// service bound to each, the libraries the program loads by name, and the
// parallel ports with their bases. Plain facts; the doctor judges them.

#include <string>
#include <vector>

namespace tolva::platform {

struct PresentUsbDevice {
  std::string instanceId;  // as the system writes it: USB\VID_04D8&PID_FE6B\A001
  std::string service;     // the driver service bound to it; empty when none is
  std::string description;
};

struct LibraryFileFacts {
  std::string name;     // inpout32.dll, ftd2xx.dll, nvusb2.dll
  std::string path;     // where the loader would take it from; empty when not there
  unsigned bits = 0;    // 32 or 64; 0 when the file is no library for either
  std::string version;  // its version resource's "FileVersion"; empty when none
};

enum class PortDeviceState {
  kOpens,    // the port device opened (for reading, and was closed again)
  kMissing,  // the system has no device of that name
  kHeld,     // another program holds it
  kInUse,    // this program has it open: it was not opened again
  kRefused,  // any other refusal; `error` says which
};

struct WindowsParallelPort {
  std::string name;  // LPT1
  std::string base;  // the I/O base discovery recorded, as the port list holds it
  PortDeviceState state = PortDeviceState::kOpens;
  unsigned long error = 0;  // the system's error code of a refusal
};

struct WindowsMachineFacts {
  unsigned programBits = 32;                 // the width of the running program
  std::string programFolder;                 // where the program's own libraries go
  std::vector<PresentUsbDevice> usbDevices;  // every present device on a USB hub
  // The interface paths (\\?\usb#vid_04d8&pid_fe6b#a001#{...}) that the program's
  // discovery found under the interface classes the board's drivers register.
  std::vector<std::string> boardInterfacePaths;
  std::vector<LibraryFileFacts> libraries;  // in the order of kDoctorLibraries
  std::vector<WindowsParallelPort> parallelPorts;
};

// The libraries the program loads by name, looked for in its folder and then
// the system folder, as the loader looks for them.
inline const std::vector<std::string> kDoctorLibraries{"inpout32.dll", "ftd2xx.dll", "nvusb2.dll"};

}  // namespace tolva::platform
