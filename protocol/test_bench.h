#pragma once

// The six hardware tests: what each control of the test pages does, the
// feedback voltages shown beside them, and the two timers (pulses every
// 10 ms, the X1 poll every 200 ms). The window and the command line both
// drive this one bench; they give it their own way of showing things.

#include <cstdint>
#include <string>

#include "protocol/command_set.h"

namespace tolva::protocol {

enum class TestPage { kVcc = 0, kVpp = 1, kXVcc = 2, kXVpp = 3, kPins = 4, kX1 = 5 };

inline constexpr double kPulseSupplyVolts = 5.0;
inline constexpr const char* kX1High = "Высокий";
inline constexpr const char* kX1Low = "Низкий";

// "%.2f" with the given decimal separator.
std::string FormatVolts(double volts, char decimalSeparator);
double VccFeedbackVolts(double volts);  // V × 47 / 115
double VppFeedbackVolts(double volts);  // V × 10 / 66

// What the bench asks of the window (or of the command line).
class TestBenchView {
 public:
  virtual ~TestBenchView() = default;
  virtual bool TestRunning() const = 0;
  // The window takes no input while a command that flushes is sent.
  virtual void SetWindowEnabled(bool enabled) = 0;
  virtual void SetPulseTimer(bool on) = 0;  // Timer1
  virtual void SetPollTimer(bool on) = 0;   // Timer2
  virtual void SetPinButtonsEnabled(bool enabled) = 0;
  virtual void ShowVccFeedback(const std::string& text) = 0;   // VccLoop1Edit
  virtual void ShowVppFeedback(const std::string& text) = 0;   // VppLoop2Edit
  virtual void ShowXVccFeedback(const std::string& text) = 0;  // XVccAdc1Edit
  virtual void ShowX1Level(const std::string& text) = 0;       // X1LevelInfo
  virtual char DecimalSeparator() const = 0;
  // A command or a poll of the running test left the link faulted. The
  // bench has stopped both timers; the view reports it once and disconnects.
  virtual void LinkLost() = 0;
};

// The spin values of the pages, as the user left them.
struct SpinValues {
  double vcc1 = 5.0;
  double vpp2 = 5.0;
  double vcc3 = 5.0;
  double vpp4 = 5.0;
};

class TestBench {
 public:
  TestBench(CommandSet& commands, TestBenchView& view) : commands_(commands), view_(view) {}

  void VccEditChange(double V);
  void VppEditChange(double V);
  // `on`: the "Включен" button is the one selected. `vcc3`: the XVcc page's voltage.
  void XVccButtonClick(bool on, double vcc3);
  void XVppButtonClick(bool on);
  // The chosen signal's index in the list, -1 for none.
  void PinNameComboBoxChange(int index);
  void PinStateButtonClick(int tag);
  void Timer1Timer();
  void Timer2Timer();

  // After the window entered its running state: reset, then the page's first setting.
  void ActionRunExecute(int page, const SpinValues& values);
  // Before the window leaves its running state: timers off, reset, flush; a
  // link the flush found faulted is reported as lost.
  void ActionStopExecute();

  int FPinNum = 0;
  bool FPinState = false;
  bool FXVcc = false;

 private:
  void ApplyPinMode();
  // Reports a lost link when a test runs and the link is faulted; true then.
  bool CheckLink();
  template <typename Send>
  void SendDisabled(Send send);

  CommandSet& commands_;
  TestBenchView& view_;
};

}  // namespace tolva::protocol
