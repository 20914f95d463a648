// Loading libraries through the dynamic loader.

#include "platform/posix/posix_dynamic_libraries.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace tolva::platform {
namespace {

TEST(PosixDynamicLibraries, AMissingLibraryGivesNothing) {
  PosixDynamicLibraries libraries;
  EXPECT_EQ(libraries.Load("libtolva-no-such-library.so"), nullptr);
  EXPECT_EQ(libraries.Load(""), nullptr);
}

TEST(PosixDynamicLibraries, EntriesOfALoadedLibraryAreFoundByName) {
  PosixDynamicLibraries libraries;
  auto library = libraries.Load("libc.so.6");
  ASSERT_NE(library, nullptr);
  void* entry = library->FindEntry("strlen");
  ASSERT_NE(entry, nullptr);
  // The address is the named function, not merely some symbol.
  const auto length = reinterpret_cast<std::size_t (*)(const char*)>(entry);
  EXPECT_EQ(length("Tolva"), 5u);
  EXPECT_EQ(library->FindEntry("tolva_no_such_entry"), nullptr);
  EXPECT_EQ(library->FindEntry(nullptr), nullptr);
}

}  // namespace
}  // namespace tolva::platform
