#pragma once

// Reads what the connection doctor needs to know about this Windows computer,
// touching nothing: the set-up services' device list, the library files'
// headers and version resources, and the parallel ports' devices opened for
// reading and closed at once.

#include <string>
#include <vector>

#include "platform/windows_machine_facts.h"

namespace tolva::platform {

// Every present device the USB enumerator lists, with its bound driver service.
std::vector<PresentUsbDevice> ReadPresentUsbDevices();

// The file the loader would take for `name`: the program's folder first, then
// the system folder; its width and "FileVersion".
LibraryFileFacts ReadLibraryFile(const std::string& name);

// Whether the port's device opens; sets `state` and `error`.
void ProbePortDevice(WindowsParallelPort& port);

// The facts above for this program, with the parallel ports and board
// interfaces that discovery found. The port named `portInUse` is the one
// this program holds open, and is not opened again.
WindowsMachineFacts ReadWindowsMachineFacts(std::vector<WindowsParallelPort> ports,
                                            std::vector<std::string> boardInterfacePaths,
                                            const std::string& portInUse);

}  // namespace tolva::platform
