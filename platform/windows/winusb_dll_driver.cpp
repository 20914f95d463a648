/*
 * Drives WinUSB through winusb.dll loaded at run time. Bind loads the library and fills a table of
 * its entry points. OpenDevice opens the device path as an overlapped file, and Initialize gets an
 * interface handle on that file; descriptor requests and pipe transfers then go through that
 * handle. Teardown runs in reverse order, Free before the file closes and CloseDevice before the
 * library is dropped. The destructor runs Unbind. The initialized_ flag gates every call that
 * needs the interface.
 */
#include "platform/windows/winusb_dll_driver.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/entry_table.h"
#include "platform/windows/overlapped_request.h"

namespace tolva::platform {

namespace {

constexpr const char* kLibraryFile = "winusb.dll";

// Bound in this order; the short name is what the binding failure text shows.
constexpr EntryName kEntryTable[] = {
    {"WinUsb_Initialize", "WinUsb_Initialize"},
    {"WinUsb_Free", "WinUsb_Free"},
    {"WinUsb_GetDescriptor", "WinUsb_GetDescriptor"},
    {"WinUsb_ReadPipe", "WinUsb_ReadPipe"},
    {"WinUsb_WritePipe", "WinUsb_WritePipe"},
    {"WinUsb_AbortPipe", "WinUsb_AbortPipe"},
    {"WinUsb_ResetPipe", "WinUsb_ResetPipe"},
    {"WinUsb_QueryDeviceInformation", "WinUsb_QueryDeviceInfo"},
    {"WinUsb_SetPipePolicy", "WinUsb_SetPipePolicy"},
    {"WinUsb_GetPipePolicy", "WinUsb_GetPipePolicy"},
};

using InterfaceHandle = void*;

// WinUSB takes lengths as ULONG; a larger size is offered only MAXDWORD bytes instead of wrapping
// to a small count.
ULONG ClampedLength(std::size_t size) {
  return static_cast<ULONG>(std::min<std::size_t>(size, MAXDWORD));
}

}  // namespace

// The library's calls as winusb.dll exports them (__stdcall). The last four
// are only required to be present.
struct WinUsbDllDriver::Entries {
  BOOL(WINAPI* Initialize)(HANDLE, InterfaceHandle*);
  BOOL(WINAPI* Free)(InterfaceHandle);
  BOOL(WINAPI* GetDescriptor)(InterfaceHandle, UCHAR, UCHAR, USHORT, PUCHAR, ULONG, PULONG);
  BOOL(WINAPI* ReadPipe)(InterfaceHandle, UCHAR, PUCHAR, ULONG, PULONG, LPOVERLAPPED);
  BOOL(WINAPI* WritePipe)(InterfaceHandle, UCHAR, PUCHAR, ULONG, PULONG, LPOVERLAPPED);
  BOOL(WINAPI* AbortPipe)(InterfaceHandle, UCHAR);
  BOOL(WINAPI* ResetPipe)(InterfaceHandle, UCHAR);
  BOOL(WINAPI* QueryDeviceInformation)(InterfaceHandle, ULONG, PULONG, PVOID);
  BOOL(WINAPI* SetPipePolicy)(InterfaceHandle, UCHAR, ULONG, ULONG, PVOID);
  BOOL(WINAPI* GetPipePolicy)(InterfaceHandle, UCHAR, ULONG, PULONG, PVOID);

  // The addresses in the order of the entry table.
  static Entries From(const std::array<void*, std::size(kEntryTable)>& a) {
    // The indices match kEntryTable's rows one to one, so adding or reordering a row needs the
    // same change here.
    Entries e{};
    AssignEntry(e.Initialize, a[0]);
    AssignEntry(e.Free, a[1]);
    AssignEntry(e.GetDescriptor, a[2]);
    AssignEntry(e.ReadPipe, a[3]);
    AssignEntry(e.WritePipe, a[4]);
    AssignEntry(e.AbortPipe, a[5]);
    AssignEntry(e.ResetPipe, a[6]);
    AssignEntry(e.QueryDeviceInformation, a[7]);
    AssignEntry(e.SetPipePolicy, a[8]);
    AssignEntry(e.GetPipePolicy, a[9]);
    return e;
  }
};

WinUsbDllDriver::WinUsbDllDriver(DynamicLibraries& libraries,
                                 std::function<void(const std::string&)> report)
    : libraries_(libraries), report_(std::move(report)) {}

WinUsbDllDriver::~WinUsbDllDriver() {
  Unbind();
}

bool WinUsbDllDriver::Bind() {
  // Binding again first drops any interface, device file and library already held.
  Unbind();
  auto library = libraries_.Load(kLibraryFile);
  if (!library) return false;
  std::array<void*, std::size(kEntryTable)> addresses{};
  std::string error;
  // On failure the error text goes to report_ when one was given.
  if (!BindEntryTable(*library, kLibraryFile, kEntryTable, addresses, error)) {
    if (report_) report_(error);
    return false;  // `library` goes here: a library without every entry is unloaded
  }
  // Both stay until Unbind, which resets the entries before the library they point into.
  entries_ = std::make_unique<Entries>(Entries::From(addresses));
  library_ = std::move(library);
  return true;
}

void WinUsbDllDriver::Unbind() {
  CloseDevice();
  entries_.reset();
  library_.reset();
}

bool WinUsbDllDriver::OpenDevice(const std::string& path) {
  CloseDevice();
  // Opened for overlapped I/O, which the pipe transfers use through StartOverlapped.
  deviceFile_ = OpenExistingOverlapped(path, GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE);
  return deviceFile_.IsOpen();
}

void WinUsbDllDriver::CloseDevice() {
  Free();
  deviceFile_.Close();
}

bool WinUsbDllDriver::Initialize() {
  // Any earlier interface is freed first, so calling Initialize twice leaves one live handle. It
  // fails without a bound table or an open file.
  Free();
  if (!entries_ || !deviceFile_.IsOpen()) return false;
  InterfaceHandle handle = nullptr;
  if (!entries_->Initialize(deviceFile_.Get(), &handle)) return false;
  interface_ = handle;
  initialized_ = true;
  return true;
}

void WinUsbDllDriver::Free() {
  // Does nothing without an initialised interface, so CloseDevice and Unbind may call it at any
  // time, even before Bind.
  if (!initialized_) return;
  entries_->Free(interface_);
  interface_ = nullptr;
  initialized_ = false;
}

bool WinUsbDllDriver::GetDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t language,
                                    std::span<std::uint8_t> buffer, std::uint32_t& length) {
  // Zeroed first, so a caller sees 0 bytes whenever the call is refused or fails.
  length = 0;
  if (!initialized_) return false;
  const ULONG capacity = ClampedLength(buffer.size());
  ULONG transferred = 0;
  const BOOL ok = entries_->GetDescriptor(interface_, type, index, language, buffer.data(),
                                          capacity, &transferred);
  // A driver never gets to claim more bytes than the buffer holds.
  length = std::min(transferred, capacity);
  // The byte count is set even when the call fails.
  return ok != FALSE;
}

TransferStart WinUsbDllDriver::ReadPipe(std::uint8_t pipe, std::uint8_t* buffer,
                                        std::uint32_t count) {
  return StartPipeTransfer(pipe, buffer, count, true);
}

TransferStart WinUsbDllDriver::WritePipe(std::uint8_t pipe, const std::uint8_t* buffer,
                                         std::uint32_t count) {
  // The library's prototype takes a non-const buffer; a write only reads it.
  return StartPipeTransfer(pipe, const_cast<std::uint8_t*>(buffer), count, false);
}

TransferStart WinUsbDllDriver::StartPipeTransfer(std::uint8_t pipe, std::uint8_t* buffer,
                                                 std::uint32_t count, bool reading) {
  // Without an interface the default TransferStart is returned and nothing is started.
  if (!initialized_) return {};
  // The table and handle are copied into locals so that the abort callback captures values, not
  // this. Both must still be valid until the transfer is finished.
  auto* const entries = entries_.get();
  const InterfaceHandle handle = interface_;
  const auto transfer = reading ? entries->ReadPipe : entries->WritePipe;
  return StartOverlapped(
      deviceFile_.Get(),
      [&](OVERLAPPED& record, DWORD& done) {
        ULONG transferred = 0;
        const BOOL ok = transfer(handle, pipe, buffer, count, &transferred, &record);
        done = transferred;
        return ok;
      },
      [entries, handle, pipe] { entries->AbortPipe(handle, pipe); });
}

}  // namespace tolva::platform
