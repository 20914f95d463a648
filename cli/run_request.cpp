/*
 * Parses the words of the run command into a RunRequest and supplies the option takers that probe
 * and meter share. ParseRunRequest takes out --meter, --port and --seconds wherever they appear,
 * keeps the remaining words in order as the test words, and passes them to TestWords. TestWords
 * picks the test page and checks the test's arguments. Voltages go through SpinValue, which checks
 * them as the window's spin edit does and rounds them to hundredths. Each refusal returns false
 * with a one-line reason in error.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "cli/run_command.h"
#include "platform/quoted_text.h"
#include "protocol/fixed_point.h"
#include "protocol/test_signals.h"

namespace tolva::cli {

namespace {

struct SpinRange {
  double minimum;
  double maximum;
};
// Closed ranges in volts: the vcc and xvcc tests take 2.7 to 5.0, and vpp and xvpp take 5.0 to
// 13.0.
constexpr SpinRange kVccRange{2.7, 5.0};
constexpr SpinRange kVppRange{5.0, 13.0};

// A value the spin edit takes: a decimal number with a point or a comma
// and at most two decimals, within the edit's range. A refusal says which
// of the three it is.
bool SpinValue(const std::string& typed, SpinRange range, double& volts, std::string& error) {
  std::string text = typed;
  // A comma is read as the decimal point, so "4,5" becomes 4.5; the error text still quotes what
  // was typed.
  std::replace(text.begin(), text.end(), ',', '.');
  const auto point = text.find('.');
  // Only digits and at most one point pass, so signs, exponents and spaces are refused before
  // from_chars runs; a lone "." is not a number.
  const bool number = !text.empty() && text != "." &&
                      text.find_first_not_of("0123456789.") == std::string::npos &&
                      std::count(text.begin(), text.end(), '.') <= 1;
  double value = 0;
  if (number) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial or out-of-range parse is marked with -1, which the next check reports as not a
    // number.
    if (status != std::errc() || end != text.data() + text.size()) value = -1;
  }
  const std::string quoted = platform::QuotedText(typed);
  if (!number || value < 0) {
    error = quoted + " is not a number of volts (such as 4.5 or 4,5)";
    return false;
  }
  // Decimals are counted in the text itself: "4.567" has three and is refused, while "4.50"
  // passes.
  if (point != std::string::npos && text.size() - point - 1 > 2) {
    error = quoted + " has more than the two decimals the test takes";
    return false;
  }
  // The 1e-9 margin stops an edge value such as 13.00 from being refused because of rounding in
  // the parse.
  if (value < range.minimum - 1e-9 || value > range.maximum + 1e-9) {
    error = quoted + " is not a voltage the test takes (" + protocol::FixedPoint(range.minimum, 2) +
            " to " + protocol::FixedPoint(range.maximum, 2) + " V)";
    return false;
  }
  // Snaps the parsed value to the nearest hundredth, the step that the two-decimal check already
  // allows.
  volts = std::round(value * 100) / 100;
  return true;
}

// Compares the upper-cased name exactly against the table, so any case is accepted; index is left
// unchanged when no name matches.
bool SignalIndex(const std::string& name, int& index) {
  std::string wanted = name;
  for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t i = 0; i < protocol::kTestSignals.size(); ++i) {
    if (protocol::kTestSignals[i].name == wanted) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool Switch(const std::string& word, bool& on, std::string& error) {
  if (word != "on" && word != "off") {
    error = "the switch is on or off, not " + platform::QuotedText(word);
    return false;
  }
  on = word == "on";
  return true;
}

// w[0] is the test name and the test's arguments follow it; ParseRunRequest only calls this with w
// non-empty. want checks the total word count, so the message gives count - 1: for example,
// want(3) for xvcc reports 2 argument(s).
bool TestWords(const std::vector<std::string>& w, RunRequest& r, std::string& error) {
  using protocol::TestPage;
  const std::string& test = w[0];
  const auto want = [&](std::size_t count) {
    if (w.size() == count) return true;
    error = "run " + test + " takes " + std::to_string(count - 1) + " argument(s)";
    return false;
  };
  if (test == "vcc" || test == "vpp") {
    r.page = test == "vcc" ? TestPage::kVcc : TestPage::kVpp;
    // The page is set before the value is checked, so it stays set even when the value is refused.
    return want(2) && SpinValue(w[1], test == "vcc" ? kVccRange : kVppRange, r.volts, error);
  }
  if (test == "xvcc" || test == "xvpp") {
    r.page = test == "xvcc" ? TestPage::kXVcc : TestPage::kXVpp;
    return want(3) && SpinValue(w[1], test == "xvcc" ? kVccRange : kVppRange, r.volts, error) &&
           Switch(w[2], r.switchOn, error);
  }
  if (test == "pin") {
    r.page = TestPage::kPins;
    if (!want(3)) return false;
    if (!SignalIndex(w[1], r.signal)) {
      error = "unknown signal " + platform::QuotedText(w[1]);
      return false;
    }
    const std::string& level = w[2];
    // The levels map to the tags RunRequest documents (0, 1, 2). An unknown word leaves -1 in
    // levelTag and is refused.
    r.levelTag = level == "low" ? 0 : level == "high" ? 1 : level == "pulse" ? 2 : -1;
    if (r.levelTag < 0)
      error = "the level is low, high or pulse, not " + platform::QuotedText(level);
    return r.levelTag >= 0;
  }
  if (test == "x1") {
    r.page = TestPage::kX1;
    // x1 takes no arguments beyond its name.
    return want(1);
  }
  error = "unknown test " + platform::QuotedText(test);
  return false;
}

}  // namespace

// given persists across calls, which catches a port named twice. An empty name is refused because
// an empty port means the first board found.
bool TakePort(const std::string& value, const char* what, bool& given, std::string& port,
              std::string& error) {
  if (given) {
    error = std::string(what) + ": one port only, given twice";
    return false;
  }
  if (value.empty()) {
    error = std::string(what) + ": the port name is empty";
    return false;
  }
  given = true;
  port = value;
  return true;
}

bool TakeSeconds(const std::string& value, std::optional<double>& seconds, std::string& error) {
  double number = -1;
  const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars must consume the whole value. !(number >= 0) also refuses NaN, and the upper limit
  // is 86400 × 365 seconds, one year.
  if (status != std::errc() || end != value.data() + value.size() || !(number >= 0) ||
      number > 86400 * 365) {
    error = "--seconds takes a number of seconds, not " + platform::QuotedText(value);
    return false;
  }
  seconds = number;
  return true;
}

HoldOption TakeHoldOption(const std::vector<std::string>& words, std::size_t& i, bool& portGiven,
                          std::string& port, std::optional<double>& seconds, std::string& error) {
  const std::string& word = words[i];
  // Any other word is left to the caller with i unchanged.
  if (word != "--port" && word != "--seconds") return HoldOption::kNone;
  if (i + 1 == words.size()) {
    error = word + " needs a value";
    return HoldOption::kRefused;
  }
  // i moves onto the value, so the caller's loop increment steps past it; this happens even when
  // the value is then refused.
  const std::string& value = words[++i];
  const bool taken = word == "--port" ? TakePort(value, "--port", portGiven, port, error)
                                      : TakeSeconds(value, seconds, error);
  return taken ? HoldOption::kTaken : HoldOption::kRefused;
}

bool ParseRunRequest(const std::vector<std::string>& words, RunRequest& request,
                     std::string& error) {
  std::vector<std::string> test;
  bool portGiven = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // --meter belongs to run alone and is checked before the shared options; a missing, empty or
    // second meter name is refused.
    if (words[i] == "--meter") {
      if (i + 1 == words.size() || words[i + 1].empty() || !request.meterName.empty()) {
        error = "--meter needs one meter, such as scpi-dmm:conn=/dev/usbtmc0";
        return false;
      }
      request.meterName = words[++i];
      continue;
    }
    const HoldOption option =
        TakeHoldOption(words, i, portGiven, request.port, request.seconds, error);
    if (option == HoldOption::kRefused) return false;
    // Non-option words keep their order, so options may come before, between or after the test
    // words.
    if (option == HoldOption::kNone) test.push_back(words[i]);
  }
  if (test.empty()) {
    error = "run needs a test: vcc, vpp, xvcc, xvpp, pin or x1";
    return false;
  }
  return TestWords(test, request, error);
}

}  // namespace tolva::cli
