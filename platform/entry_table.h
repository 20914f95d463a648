#pragma once

// Binding a library loaded at run time: every entry of a table is looked up
// by name, in table order, and all must be present.

#include <span>
#include <string>

#include "platform/binding_failure.h"
#include "platform/dynamic_library.h"

namespace tolva::platform {

struct EntryName {
  const char* entry;      // the exported name
  const char* shortName;  // the name the binding failure text shows
};

// Fills `addresses` in table order. At the first missing entry it stops,
// names it in `failure` and returns false.
bool BindEntryTable(LoadedLibrary& library, const std::string& fileName,
                    std::span<const EntryName> table, std::span<void*> addresses,
                    BindingFailure& failure);
// The same, with the built-in text "Can not link <file> [<short name>]" in `error`.
bool BindEntryTable(LoadedLibrary& library, const std::string& fileName,
                    std::span<const EntryName> table, std::span<void*> addresses,
                    std::string& error);

// Stores a bound entry's address as the function type the library declares.
template <typename Function>
void AssignEntry(Function& function, void* address) {
  function = reinterpret_cast<Function>(address);
}

}  // namespace tolva::platform
