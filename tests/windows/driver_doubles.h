#pragma once

// The driver doubles of a test: copies of the built doubles placed beside
// the test program, where the program looks for its libraries, and removed
// again when the object goes; and the state the doubles answer from.

#include <string>
#include <vector>

#include "tests/windows/doubles/double_state.h"

namespace tolva::testing {

class DriverDoubles {
 public:
  // Starts from a fresh state and removes copies that an interrupted run
  // may have left.
  DriverDoubles();
  // A copy that cannot be removed is still loaded: the test fails.
  ~DriverDoubles();
  DriverDoubles(const DriverDoubles&) = delete;
  DriverDoubles& operator=(const DriverDoubles&) = delete;

  // Places the double built as `variant` ("complete", "lacking", ...) under
  // its file name beside the program.
  void Install(const std::wstring& variant, const std::wstring& fileName);
  // Places a file of the given content, which is no library at all.
  void InstallFile(const std::wstring& fileName, const std::string& content);

  DoubleState& State();
  // A fresh state, for the next case of a table.
  void Reset();
  // The calls made on the doubles so far, in order.
  std::vector<std::string> Calls() const;

  static bool IsLoaded(const std::wstring& fileName);
  // Whether the library loaded by that name is a double. Under Wine it is
  // not without WINEDLLOVERRIDES="<name>=n" where Wine has a library of that
  // name itself.
  static bool IsDoubleLoadedAs(const std::wstring& fileName);

 private:
  void Remember(const std::wstring& path);

  std::vector<std::wstring> installed_;
};

// The folder of the test program, without a final backslash.
std::wstring ProgramFolder();

}  // namespace tolva::testing
