/*
 * Gathers the connection doctor's facts about this Windows machine. These are the present USB
 * devices with their driver service and description, each doctor library as the loader would find
 * it with its header width and version, and, for each parallel port, whether its device opens.
 * ReadWindowsMachineFacts calls the other readers in turn and fills one WindowsMachineFacts. Each
 * device list and file it opens is released before it returns. Failures become empty strings, zero
 * bits or a port state.
 */
#include "platform/windows/win32_machine_facts.h"

#include <windows.h>
// windows.h first: setupapi.h needs its types.
#include <setupapi.h>

#include <array>
#include <cstdint>
#include <cwchar>

#include "platform/program_folder.h"
#include "platform/program_image.h"
#include "platform/windows/file_handle.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32_port_device.h"
#include "support/pe_image.h"

namespace tolva::platform {

namespace {

// The longest device instance id the system writes (MAX_DEVICE_ID_LEN).
constexpr DWORD kInstanceIdLength = 200;
// A bound on the devices listed, so that a system that keeps answering cannot hold the doctor.
constexpr DWORD kMostDevices = 4096;
// Enough of a library's file for its headers: linkers put them in the first kilobyte.
constexpr DWORD kHeaderBytes = 4096;

// Gives a device's registry property as UTF-8 only when it is a REG_SZ string. A failed call, a
// value that does not fit or a value of another type gives an empty string.
std::string TextProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
  std::array<wchar_t, 512> text{};
  DWORD type = 0;
  // One unit short of the buffer, so that the text always ends inside it.
  const DWORD size = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
  if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type,
                                         reinterpret_cast<BYTE*>(text.data()), size, nullptr) ||
      type != REG_SZ) {
    return {};
  }
  // The length comes from wcsnlen bounded by the array, and the array's last unit is never
  // written, so the count stops inside the buffer even without a written terminator.
  return Utf8FromWide({text.data(), wcsnlen(text.data(), text.size())});
}

std::string SystemFolder() {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  // On success the call returns the length without the null. When MAX_PATH is too short it returns
  // the size it needs, so a result above MAX_PATH gives an empty folder, which ReadLibraryFile
  // skips.
  const UINT length = GetSystemDirectoryW(folder.data(), MAX_PATH);
  if (length == 0 || length > MAX_PATH) return {};
  return Utf8FromWide({folder.data(), length});
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A directory of the library's name does not count as the file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

unsigned HeaderBits(const std::wstring& path) {
  // Every sharing mode is allowed, so a library that another program has open can still be read.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
  if (!file.IsOpen()) return 0;
  std::array<std::uint8_t, kHeaderBytes> header{};
  DWORD read = 0;
  // A short file passes only the bytes read. A failed open or read, or a header ImageBits cannot
  // judge, gives 0 bits.
  if (!ReadFile(file.Get(), header.data(), kHeaderBytes, &read, nullptr)) return 0;
  return support::ImageBits({header.data(), read}).value_or(0);
}

}  // namespace

std::vector<PresentUsbDevice> ReadPresentUsbDevices() {
  std::vector<PresentUsbDevice> devices;
  // Lists devices of every class that the USB enumerator created; DIGCF_PRESENT keeps only those
  // attached now.
  HDEVINFO set = SetupDiGetClassDevsW(nullptr, L"USB", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
  // Either value means no list, and the result is an empty vector.
  if (set == INVALID_HANDLE_VALUE || set == nullptr) return devices;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  for (DWORD index = 0; index < kMostDevices && SetupDiEnumDeviceInfo(set, index, &device);
       ++index) {
    std::array<wchar_t, kInstanceIdLength + 1> id{};
    // A device whose id cannot be read is skipped. The id array holds one unit more than the
    // length passed, so wcsnlen always finds an end.
    if (!SetupDiGetDeviceInstanceIdW(set, &device, id.data(), kInstanceIdLength, nullptr)) {
      continue;
    }
    devices.push_back({Utf8FromWide({id.data(), wcsnlen(id.data(), id.size())}),
                       TextProperty(set, device, SPDRP_SERVICE),
                       TextProperty(set, device, SPDRP_DEVICEDESC)});
  }
  SetupDiDestroyDeviceInfoList(set);
  return devices;
}

LibraryFileFacts ReadLibraryFile(const std::string& name) {
  LibraryFileFacts facts;
  facts.name = name;
  // The program's folder is tried before the system folder, as the loader searches. The first
  // folder holding a plain file of that name fills the facts and ends the loop, so path stays
  // empty when neither folder has it.
  for (const std::string& folder : {ProgramFolder(), SystemFolder()}) {
    if (folder.empty()) continue;
    const std::string path = folder + "\\" + name;
    const auto widePath = WideFromUtf8(path);
    if (!widePath || !IsFile(*widePath)) continue;
    facts.path = path;
    facts.bits = HeaderBits(*widePath);
    facts.version = SystemProgramImage().GetFileVersionString(path);
    break;
  }
  return facts;
}

// Read access is asked for, so that a program holding the port (it opens it
// unshared) makes the open fail; nothing is written and the handle is closed.
void ProbePortDevice(WindowsParallelPort& port) {
  // Cleared first, so a port that opens, or whose name is refused, carries no code from an earlier
  // probe.
  port.error = 0;
  // A name with anything but letters and digits is reported missing without touching the file
  // system.
  if (!IsPortDeviceName(port.name)) {
    port.state = PortDeviceState::kMissing;
    return;
  }
  const std::string device = "\\\\.\\" + port.name;
  FileHandle handle(CreateFileA(device.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
  if (handle.IsOpen()) {
    port.state = PortDeviceState::kOpens;
    return;
  }
  port.error = GetLastError();
  // Not-found errors mean there is no such device. Sharing, access and busy errors mean another
  // program holds the port, since an unshared open elsewhere refuses this one. Any other code is
  // kept with kRefused.
  switch (port.error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      port.state = PortDeviceState::kMissing;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_ACCESS_DENIED:
    case ERROR_BUSY:
      port.state = PortDeviceState::kHeld;
      break;
    default:
      port.state = PortDeviceState::kRefused;
  }
}

WindowsMachineFacts ReadWindowsMachineFacts(std::vector<WindowsParallelPort> ports,
                                            std::vector<std::string> boardInterfacePaths,
                                            const std::string& portInUse) {
  WindowsMachineFacts facts;
  // Pointer width in bits: 32 in a 32-bit build, 64 in a 64-bit one.
  facts.programBits = sizeof(void*) * 8;
  facts.programFolder = ProgramFolder();
  facts.usbDevices = ReadPresentUsbDevices();
  facts.boardInterfacePaths = std::move(boardInterfacePaths);
  for (const auto& name : kDoctorLibraries) facts.libraries.push_back(ReadLibraryFile(name));
  for (auto& port : ports) {
    // The port this program holds is not probed: its own unshared open would make the probe fail
    // and report the port held.
    if (port.name == portInUse) {
      port.state = PortDeviceState::kInUse;
    } else {
      ProbePortDevice(port);
    }
  }
  facts.parallelPorts = std::move(ports);
  return facts;
}

}  // namespace tolva::platform
