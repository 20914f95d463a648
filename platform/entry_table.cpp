/*
 * Binds a table of named entries from a loaded library into an address array and stops at the
 * first missing entry. The second overload turns that failure into the built-in text.
 */
#include "platform/entry_table.h"

#include "platform/text_pattern.h"

namespace tolva::platform {

bool BindEntryTable(LoadedLibrary& library, const std::string& fileName,
                    std::span<const EntryName> table, std::span<void*> addresses,
                    BindingFailure& failure) {
  // An address span shorter than the table fails before any lookup, with "table" as the short
  // name.
  if (addresses.size() < table.size()) {
    failure = {fileName, "table"};
    return false;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Entries found before a missing one stay written in addresses.
    addresses[i] = library.FindEntry(table[i].entry);
    if (addresses[i] == nullptr) {
      failure = {fileName, table[i].shortName};
      return false;
    }
  }
  return true;
}

bool BindEntryTable(LoadedLibrary& library, const std::string& fileName,
                    std::span<const EntryName> table, std::span<void*> addresses,
                    std::string& error) {
  BindingFailure failure;
  if (BindEntryTable(library, fileName, table, addresses, failure)) return true;
  // The file name fills the first "%s" and the short name fills the second.
  error = FillPattern(kCanNotLinkPattern, {failure.fileName, failure.shortName});
  return false;
}

}  // namespace tolva::platform
