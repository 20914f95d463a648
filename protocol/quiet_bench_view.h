#pragma once

// A view of the test bench that shows nothing beside the controls: what a
// walk through the tests works with (input X1 read when the user has
// applied a level rather than polled), and what tests of the bench use.
// It keeps the X1 levels shown and whether the link was lost.

#include <string>
#include <vector>

#include "protocol/test_bench.h"

namespace tolva::protocol {

class QuietBenchView : public TestBenchView {
 public:
  bool TestRunning() const override { return running; }
  void SetWindowEnabled(bool) override {}
  void SetPulseTimer(bool) override {}
  void SetPollTimer(bool) override {}
  void SetPinButtonsEnabled(bool) override {}
  void ShowVccFeedback(const std::string&) override {}
  void ShowVppFeedback(const std::string&) override {}
  void ShowXVccFeedback(const std::string&) override {}
  void ShowX1Level(const std::string& text) override { x1Levels.push_back(text); }
  char DecimalSeparator() const override { return '.'; }
  void LinkLost() override { lost = true; }

  // The level shown last, empty when none was.
  std::string LastX1Level() const { return x1Levels.empty() ? std::string() : x1Levels.back(); }

  bool running = false;
  bool lost = false;
  std::vector<std::string> x1Levels;
};

}  // namespace tolva::protocol
