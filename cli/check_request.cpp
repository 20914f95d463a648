/*
 * Parses the words after "check" into a CheckRequest. ParseCheckRequest starts from every test in
 * walk order, takes each known option with its value, and passes any other word to TakePort as the
 * port. TestList replaces the default tests with the ones named, in kBringUpTests order, and sets
 * the wiring flag on its own.
 */
#include <algorithm>

#include "cli/check_command.h"
#include "cli/run_command.h"
#include "protocol/bring_up_steps.h"

namespace tolva::cli {

namespace {

// The wiring check's name in a list of tests.
constexpr std::string_view kWiring = "wiring";

// "vcc,pin,wiring": the tests named, put in the order of the walk; the
// wiring check comes last, once X1 itself has been tested.
bool TestList(const std::string& list, CheckRequest& request, std::string& error) {
  // Flags are set by a test's page and read back by position in kBringUpTests, so the typed order
  // does not matter and a name given twice counts once.
  std::vector<bool> chosen(protocol::kBringUpTests.size(), false);
  // Reset so that a later --tests replaces the wiring choice of an earlier one.
  request.wiring = false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    // With no comma left, comma is npos and substr takes the rest. An empty word, as from a
    // trailing comma in "vcc,", matches no test and is refused.
    const std::string word = list.substr(start, comma - start);
    if (word == kWiring) {
      request.wiring = true;
      if (comma == std::string::npos) break;
      start = comma + 1;
      continue;
    }
    const auto test = std::find_if(protocol::kBringUpTests.begin(), protocol::kBringUpTests.end(),
                                   [&](const auto& t) { return t.key == word; });
    if (test == protocol::kBringUpTests.end()) {
      error = "unknown test '" + word + "' (vcc, vpp, xvcc, xvpp, pin, x1, wiring)";
      return false;
    }
    chosen[static_cast<std::size_t>(test->page)] = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Only a list that parsed whole replaces the tests; a bad word returns first and leaves
  // request.tests unchanged.
  request.tests.clear();
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (chosen[i]) request.tests.push_back(protocol::kBringUpTests[i].page);
  }
  return true;
}

}  // namespace

bool ParseCheckRequest(const std::vector<std::string>& words, CheckRequest& request,
                       std::string& error) {
  for (const auto& test : protocol::kBringUpTests) request.tests.push_back(test.page);
  bool portGiven = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--tests" || word == "--report" || word == "--port" || word == "--note" ||
        word == "--compare" || word == "--meter") {
      // A note may be empty; a port is refused below with its own reason.
      if (i + 1 == words.size() || (word != "--port" && word != "--note" && words[i + 1].empty())) {
        error = word + " needs a value";
        return false;
      }
      // The value is consumed here, so it is never taken as a port or an option.
      const std::string& value = words[++i];
      if (word == "--tests" && !TestList(value, request, error)) return false;
      if (word == "--report") request.reportPath = value;
      if (word == "--note") request.note = value;
      if (word == "--compare") request.comparePath = value;
      if (word == "--meter") request.meterName = value;
      if (word == "--port" && !TakePort(value, "--port", portGiven, request.port, error))
        return false;
      continue;
    }
    // Any other word starting with "--" is refused. The remaining words are positional and go to
    // TakePort, which shares portGiven with --port.
    if (word.rfind("--", 0) == 0) {
      error = "unknown check option " + word;
      return false;
    }
    if (!TakePort(word, "check", portGiven, request.port, error)) return false;
  }
  return true;
}

}  // namespace tolva::cli
