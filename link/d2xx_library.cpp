#include "link/d2xx_library.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/entry_table.h"

namespace tolva::link {

namespace {

// The library's own types: on Windows ULONG and DWORD are 32 bits wide and
// the calls are __stdcall; elsewhere ULONG is the platform's long.
#if defined(_WIN32)
#define TOLVA_D2XX_CALL __stdcall
using FtUlong = unsigned long;
#else
#define TOLVA_D2XX_CALL
using FtUlong = unsigned long;
#endif
using FtDword = std::uint32_t;
using FtStatus = FtUlong;
using FtHandle = void*;

constexpr FtDword kOpenByDescription = 2;

constexpr platform::EntryName kEntryTable[] = {
    {"FT_OpenEx", "OpenUsb"},
    {"FT_Close", "CloseUsb"},
    {"FT_Read", "ReadUsb"},
    {"FT_Write", "WriteUsb"},
    {"FT_ResetDevice", "ResetUsb"},
    {"FT_SetLatencyTimer", "SetLatencyTimerUsb"},
    {"FT_SetTimeouts", "SetTimeouts"},
    {"FT_EE_UASize", "UserEpromSize"},
    {"FT_GetQueueStatus", "FT_GetQueueStatus"},
};

// The D2XX library for Linux opens only FTDI's own product ids until it
// is told another; the entry exists only there, so it is bound optionally.
constexpr const char* kSetVidPidEntry = "FT_SetVIDPID";
constexpr FtDword kFtdiVendor = 0x0403;
constexpr FtDword kBoardProduct = 0xFE6B;

// A status for calls made with no device open or no library bound.
constexpr platform::D2xxDriver::Status kInvalidHandle = 1;

}  // namespace

struct D2xxLibrary::Entries {
  FtStatus(TOLVA_D2XX_CALL* OpenEx)(void*, FtDword, FtHandle*);
  FtStatus(TOLVA_D2XX_CALL* Close)(FtHandle);
  FtStatus(TOLVA_D2XX_CALL* Read)(FtHandle, void*, FtDword, FtDword*);
  FtStatus(TOLVA_D2XX_CALL* Write)(FtHandle, void*, FtDword, FtDword*);
  FtStatus(TOLVA_D2XX_CALL* ResetDevice)(FtHandle);
  FtStatus(TOLVA_D2XX_CALL* SetLatencyTimer)(FtHandle, unsigned char);
  FtStatus(TOLVA_D2XX_CALL* SetTimeouts)(FtHandle, FtUlong, FtUlong);
  FtStatus(TOLVA_D2XX_CALL* EeUaSize)(FtHandle, FtDword*);
  FtStatus(TOLVA_D2XX_CALL* GetQueueStatus)(FtHandle, FtDword*);
  FtStatus(TOLVA_D2XX_CALL* SetVidPid)(FtDword, FtDword) = nullptr;  // optional

  // The addresses in the order of the entry table.
  static Entries From(const std::array<void*, std::size(kEntryTable)>& a) {
    Entries e{};
    platform::AssignEntry(e.OpenEx, a[0]);
    platform::AssignEntry(e.Close, a[1]);
    platform::AssignEntry(e.Read, a[2]);
    platform::AssignEntry(e.Write, a[3]);
    platform::AssignEntry(e.ResetDevice, a[4]);
    platform::AssignEntry(e.SetLatencyTimer, a[5]);
    platform::AssignEntry(e.SetTimeouts, a[6]);
    platform::AssignEntry(e.EeUaSize, a[7]);
    platform::AssignEntry(e.GetQueueStatus, a[8]);
    return e;
  }
};

D2xxLibrary::D2xxLibrary(platform::DynamicLibraries& libraries, std::vector<std::string> fileNames,
                         std::function<void(const std::string&)> report)
    : libraries_(libraries), fileNames_(std::move(fileNames)), report_(std::move(report)) {}

D2xxLibrary::~D2xxLibrary() = default;

bool D2xxLibrary::TellsProductIds() const {
  return entries_ != nullptr && entries_->SetVidPid != nullptr;
}

bool D2xxLibrary::Bind() {
  Unbind();
  for (const std::string& file : fileNames_) {
    auto library = libraries_.Load(file);
    if (!library) continue;  // the next library is tried only when this one does not load
    std::array<void*, std::size(kEntryTable)> addresses{};
    std::string error;
    if (!platform::BindEntryTable(*library, file, kEntryTable, addresses, error)) {
      if (report_) report_(error);
      return false;  // a library without every entry is unloaded and not used
    }
    entries_ = std::make_unique<Entries>(Entries::From(addresses));
    platform::AssignEntry(entries_->SetVidPid, library->FindEntry(kSetVidPidEntry));
    library_ = std::move(library);
    boundFile_ = file;
    return true;
  }
  return false;
}

void D2xxLibrary::Unbind() {
  entries_.reset();
  library_.reset();
  boundFile_.clear();
  handle_ = nullptr;
}

D2xxLibrary::Status D2xxLibrary::OpenByDescription(const std::string& description) {
  if (!entries_) return kInvalidHandle;
  if (entries_->SetVidPid != nullptr) entries_->SetVidPid(kFtdiVendor, kBoardProduct);
  std::string text = description;
  FtHandle handle = nullptr;
  const FtStatus status = entries_->OpenEx(text.data(), kOpenByDescription, &handle);
  handle_ = status == 0 ? handle : nullptr;
  return static_cast<Status>(status);
}

D2xxLibrary::Status D2xxLibrary::Close() {
  if (!DeviceOpen()) return kInvalidHandle;
  const auto status = static_cast<Status>(entries_->Close(handle_));
  handle_ = nullptr;
  return status;
}

D2xxLibrary::Status D2xxLibrary::Read(std::span<std::uint8_t> buffer, std::uint32_t& read) {
  read = 0;
  if (!DeviceOpen()) return kInvalidHandle;
  // The library counts in 32 bits; a larger buffer is only partly offered.
  const auto count = static_cast<FtDword>(
      std::min<std::size_t>(buffer.size(), std::numeric_limits<FtDword>::max()));
  FtDword done = 0;
  const auto status = static_cast<Status>(entries_->Read(handle_, buffer.data(), count, &done));
  read = done > count ? count : done;
  return status;
}

D2xxLibrary::Status D2xxLibrary::Write(const std::uint8_t* buffer, std::uint32_t count,
                                       std::uint32_t& written) {
  written = 0;
  if (!DeviceOpen()) return kInvalidHandle;
  FtDword done = 0;
  // The library's prototype takes a non-const buffer; it only reads it.
  const auto status = static_cast<Status>(
      entries_->Write(handle_, const_cast<std::uint8_t*>(buffer), count, &done));
  written = done > count ? count : done;
  return status;
}

D2xxLibrary::Status D2xxLibrary::ResetDevice() {
  if (!DeviceOpen()) return kInvalidHandle;
  return static_cast<Status>(entries_->ResetDevice(handle_));
}

D2xxLibrary::Status D2xxLibrary::SetLatencyTimer(std::uint8_t milliseconds) {
  if (!DeviceOpen()) return kInvalidHandle;
  return static_cast<Status>(entries_->SetLatencyTimer(handle_, milliseconds));
}

D2xxLibrary::Status D2xxLibrary::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
  if (!DeviceOpen()) return kInvalidHandle;
  return static_cast<Status>(entries_->SetTimeouts(handle_, readMs, writeMs));
}

D2xxLibrary::Status D2xxLibrary::UserAreaSize(std::uint32_t& size) {
  size = 0;
  if (!DeviceOpen()) return kInvalidHandle;
  FtDword value = 0;
  const auto status = static_cast<Status>(entries_->EeUaSize(handle_, &value));
  size = value;
  return status;
}

D2xxLibrary::Status D2xxLibrary::QueueStatus(std::uint32_t& queued) {
  queued = 0;
  if (!DeviceOpen()) return kInvalidHandle;
  FtDword value = 0;
  const auto status = static_cast<Status>(entries_->GetQueueStatus(handle_, &value));
  queued = value;
  return status;
}

}  // namespace tolva::link
