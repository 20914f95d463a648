#include "platform/entry_table.h"

namespace tolva::platform {

bool BindEntryTable(LoadedLibrary& library, const std::string& fileName,
                    std::span<const EntryName> table, std::span<void*> addresses,
                    std::string& error) {
  if (addresses.size() < table.size()) {
    error = "Can not link " + fileName + " [table]";
    return false;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    addresses[i] = library.FindEntry(table[i].entry);
    if (addresses[i] == nullptr) {
      error = "Can not link " + fileName + " [" + table[i].shortName + "]";
      return false;
    }
  }
  return true;
}

}  // namespace tolva::platform
