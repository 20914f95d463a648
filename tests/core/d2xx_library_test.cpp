// Binding the D2XX library by its entry table.

#include "link/d2xx_library.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tolva::link {
namespace {

// Libraries that "load" by file name and hold the entries listed for them.
class FakeLibraries final : public platform::DynamicLibraries {
 public:
  // Maps each file name to the entries it exports; a name not listed fails to load, as Load
  // returns null for it.
  std::map<std::string, std::set<std::string>> files;
  // Every name Load was asked for, in order, loaded or not.
  std::vector<std::string> loadAttempts;
  // Libraries alive now: each Library adds one when made and takes it back when destroyed, so zero
  // means every loaded library was released.
  int loaded = 0;

  std::unique_ptr<platform::LoadedLibrary> Load(const std::string& fileName) override {
    loadAttempts.push_back(fileName);
    auto file = files.find(fileName);
    if (file == files.end()) return nullptr;
    return std::make_unique<Library>(file->second, loaded);
  }

 private:
  class Library final : public platform::LoadedLibrary {
   public:
    // Holds a reference to the owner's counter, so the FakeLibraries must outlive every Library it
    // gives out.
    Library(const std::set<std::string>& entries, int& loaded)
        : entries_(entries), loaded_(loaded) {
      ++loaded_;
    }
    ~Library() override { --loaded_; }
    void* FindEntry(const char* name) override {
      // Any non-null address: the test never calls through it.
      return entries_.count(name) != 0 ? static_cast<void*>(&loaded_) : nullptr;
    }

   private:
    std::set<std::string> entries_;
    int& loaded_;
  };
};

// The entries a library has when it binds in these tests; removing one makes binding fail, as the
// second test shows.
const std::set<std::string> kAllEntries{"FT_OpenEx",      "FT_Close",       "FT_Read",
                                        "FT_Write",       "FT_ResetDevice", "FT_SetLatencyTimer",
                                        "FT_SetTimeouts", "FT_EE_UASize",   "FT_GetQueueStatus"};

TEST(D2xxLibrary, TheFirstLibraryThatLoadsIsUsed) {
  FakeLibraries libraries;
  libraries.files["nvusb2.dll"] = kAllEntries;
  // ftd2xx.dll is listed first but absent, so the search moves on to nvusb2.dll.
  D2xxLibrary d2xx(libraries, {"ftd2xx.dll", "nvusb2.dll"});
  ASSERT_TRUE(d2xx.Bind());
  EXPECT_EQ(d2xx.BoundFile(), "nvusb2.dll");
  EXPECT_EQ(libraries.loaded, 1);
  // Unbind releases the one loaded library.
  d2xx.Unbind();
  EXPECT_EQ(libraries.loaded, 0);
}

TEST(D2xxLibrary, AMissingEntryUnloadsTheLibrary) {
  FakeLibraries libraries;
  auto lacking = kAllEntries;
  lacking.erase("FT_EE_UASize");
  libraries.files["ftd2xx.dll"] = lacking;
  libraries.files["nvusb2.dll"] = kAllEntries;
  std::vector<std::string> reports;
  // ftd2xx.dll loads but lacks FT_EE_UASize; the report names the file and, in brackets, the
  // missing function, and nvusb2.dll is never tried.
  D2xxLibrary d2xx(libraries, {"ftd2xx.dll", "nvusb2.dll"},
                   [&](const std::string& text) { reports.push_back(text); });
  EXPECT_FALSE(d2xx.Bind());
  EXPECT_EQ(reports, std::vector<std::string>{"Can not link ftd2xx.dll [UserEpromSize]"});
  EXPECT_EQ(libraries.loaded, 0);
  EXPECT_EQ(libraries.loadAttempts, std::vector<std::string>{"ftd2xx.dll"})
      << "a library that loads but lacks an entry ends the binding";
  // Seven, so that the call's zeroing of the count shows.
  std::uint32_t queued = 7;
  EXPECT_NE(d2xx.QueueStatus(queued), platform::D2xxDriver::kOk) << "nothing bound: no call";
  EXPECT_EQ(queued, 0u);
}

// A library with FT_SetVIDPID (the one for Linux) is told the board's
// ids before each open; one without it is opened as it is.
std::vector<std::string> calledEntries;
// Records the ids in decimal and reports success.
unsigned long SetVidPid(std::uint32_t vendor, std::uint32_t product) {
  calledEntries.push_back("SetVIDPID " + std::to_string(vendor) + " " + std::to_string(product));
  return 0;
}
// Returns 2 with a null handle, so every open fails after it is recorded.
unsigned long OpenEx(void*, std::uint32_t, void** handle) {
  calledEntries.push_back("OpenEx");
  *handle = nullptr;
  return 2;  // device not found
}
// Every name loads; withSetVidPid decides whether the library exports FT_SetVIDPID.
class CallableLibraries final : public platform::DynamicLibraries {
 public:
  bool withSetVidPid = true;
  std::unique_ptr<platform::LoadedLibrary> Load(const std::string&) override {
    return std::make_unique<Library>(withSetVidPid);
  }

 private:
  class Library final : public platform::LoadedLibrary {
   public:
    explicit Library(bool withSetVidPid) : withSetVidPid_(withSetVidPid) {}
    void* FindEntry(const char* name) override {
      const std::string entry = name;
      if (entry == "FT_SetVIDPID") {
        return withSetVidPid_ ? reinterpret_cast<void*>(&SetVidPid) : nullptr;
      }
      if (entry == "FT_OpenEx") return reinterpret_cast<void*>(&OpenEx);
      // The other entries get a non-null address that is never called.
      return kAllEntries.count(entry) != 0 ? static_cast<void*>(this) : nullptr;
    }

   private:
    bool withSetVidPid_;
  };
};

#if !defined(_WIN32)  // the Windows calls are __stdcall: these stand-ins are not
TEST(D2xxLibrary, TheLinuxLibraryIsToldTheBoardsIdsBeforeEachOpen) {
  CallableLibraries libraries;
  D2xxLibrary d2xx(libraries, {"libftd2xx.so"});
  ASSERT_TRUE(d2xx.Bind());
  EXPECT_TRUE(d2xx.TellsProductIds());
  calledEntries.clear();
  EXPECT_NE(d2xx.OpenByDescription("KordUSB for Norvalis"), platform::D2xxDriver::kOk);
  EXPECT_EQ(calledEntries, (std::vector<std::string>{"SetVIDPID 1027 65131", "OpenEx"}));

  libraries.withSetVidPid = false;
  // Binding again picks up the library loaded now, one without FT_SetVIDPID.
  ASSERT_TRUE(d2xx.Bind());
  EXPECT_FALSE(d2xx.TellsProductIds());
  calledEntries.clear();
  d2xx.OpenByDescription("KordUSB for Norvalis");
  EXPECT_EQ(calledEntries, std::vector<std::string>{"OpenEx"});
}
#endif

TEST(D2xxLibrary, NoLibraryBindsNothing) {
  FakeLibraries libraries;
  D2xxLibrary d2xx(libraries, {"ftd2xx.dll", "nvusb2.dll"});
  EXPECT_FALSE(d2xx.Bind());
  // Both names were tried before binding gave up.
  EXPECT_EQ(libraries.loadAttempts.size(), 2u);
  // With nothing bound, an open reports failure.
  EXPECT_EQ(d2xx.OpenByDescription("KordUSB for Norvalis") == platform::D2xxDriver::kOk, false);
}

}  // namespace
}  // namespace tolva::link
