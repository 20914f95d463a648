/*
 * Binds the port I/O library's two entries by name and passes 16-bit port writes and reads through
 * them. Bind first unbinds whatever was bound, then loads the file and binds both entries from the
 * table. It keeps the library and its entries only when both entries are found. Until then, and
 * after Unbind, Out32 does nothing and Inp32 gives 0.
 */
#include "link/inpout_library.h"

#include <array>

#include "platform/entry_table.h"

namespace tolva::link {

namespace {

// The library's calls are __stdcall on Windows and take 16-bit arguments.
#if defined(_WIN32)
#define TOLVA_INPOUT_CALL __stdcall
#else
#define TOLVA_INPOUT_CALL
#endif

constexpr platform::EntryName kEntryTable[] = {
    {"Out32", "LptOut"},
    {"Inp32", "LptInp"},
};

}  // namespace

struct InpOutLibrary::Entries {
  void(TOLVA_INPOUT_CALL* Out32)(short, short);
  short(TOLVA_INPOUT_CALL* Inp32)(short);
};

InpOutLibrary::InpOutLibrary(platform::DynamicLibraries& libraries, std::string fileName)
    : libraries_(libraries), fileName_(std::move(fileName)) {}

InpOutLibrary::~InpOutLibrary() = default;

platform::PortIo::Binding InpOutLibrary::Bind(platform::BindingFailure& failure) {
  Unbind();
  auto library = libraries_.Load(fileName_);
  if (!library) return Binding::kNotLoaded;
  std::array<void*, std::size(kEntryTable)> addresses{};
  if (!platform::BindEntryTable(*library, fileName_, kEntryTable, addresses, failure)) {
    return Binding::kEntryMissing;  // the library is unloaded as it goes out of scope
  }
  // `entries_` is set only once every entry is bound, so a failed Bind leaves nothing bound.
  entries_ = std::make_unique<Entries>();
  platform::AssignEntry(entries_->Out32, addresses[0]);
  platform::AssignEntry(entries_->Inp32, addresses[1]);
  library_ = std::move(library);
  return Binding::kBound;
}

void InpOutLibrary::Unbind() {
  // The entry pointers are dropped before the library that holds them is unloaded.
  entries_.reset();
  library_.reset();
}

void InpOutLibrary::Out32(std::uint16_t address, std::uint16_t value) {
  // The unsigned values are passed as the library's signed shorts, bit for bit: 0x8000 arrives as
  // -32768.
  if (entries_) entries_->Out32(static_cast<short>(address), static_cast<short>(value));
}

std::uint16_t InpOutLibrary::Inp32(std::uint16_t address) {
  if (!entries_) return 0;
  // The short result is cast back to 16 unsigned bits, so a read of -1 gives 0xFFFF.
  return static_cast<std::uint16_t>(entries_->Inp32(static_cast<short>(address)));
}

}  // namespace tolva::link
