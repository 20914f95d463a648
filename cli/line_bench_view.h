#pragma once

// The test bench's view on the command line: each feedback text that
// changes becomes a line "feedback: <text>", each X1 poll a line
// "x1: <level>"; the two test timers run on the program's own loop.

#include <functional>
#include <string>

#include "host/loop_timers.h"
#include "protocol/test_bench.h"

namespace tolva::cli {

class LineBenchView final : public protocol::TestBenchView {
 public:
  // `json`: each line as {"feedback":"<text>"} or {"x1":"<level>"}.
  LineBenchView(host::LoopTimers& timers, char decimalSeparator, bool json = false)
      : timers_(timers), decimalSeparator_(decimalSeparator), json_(json) {}

  void Attach(protocol::TestBench& bench) { bench_ = &bench; }
  // Before this, texts are only taken as the window's starting texts.
  void StartPrinting() { printing_ = true; }
  void SetRunning(bool running) { running_ = running; }

  bool TestRunning() const override { return running_; }
  void SetWindowEnabled(bool) override {}
  void SetPulseTimer(bool on) override;
  void SetPollTimer(bool on) override;
  void SetPinButtonsEnabled(bool) override {}
  void ShowVccFeedback(const std::string& text) override { Feedback(vcc_, text); }
  void ShowVppFeedback(const std::string& text) override { Feedback(vpp_, text); }
  void ShowXVccFeedback(const std::string& text) override { Feedback(xvcc_, text); }
  void ShowX1Level(const std::string& text) override;
  char DecimalSeparator() const override { return decimalSeparator_; }
  // The run notices it and reports the lost link once its loop has returned.
  void LinkLost() override {
    running_ = false;
    lost_ = true;
  }
  bool Lost() const { return lost_; }

 private:
  void Feedback(std::string& shown, const std::string& text);
  void Switch(link::TimerService::TimerId& timer, bool on, std::uint32_t periodMs,
              std::function<void()> tick);

  host::LoopTimers& timers_;
  char decimalSeparator_;
  bool json_;
  protocol::TestBench* bench_ = nullptr;
  bool printing_ = false;
  bool running_ = false;
  bool lost_ = false;
  std::string vcc_, vpp_, xvcc_;
  link::TimerService::TimerId pulseTimer_ = 0;
  link::TimerService::TimerId pollTimer_ = 0;
};

}  // namespace tolva::cli
