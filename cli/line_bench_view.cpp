/*
 * Shows the test bench on the terminal: changed feedback texts and X1 levels become plain or JSON
 * lines. The bench's two periodic timers run on the loop timers, calling Timer1Timer every 10 ms
 * and Timer2Timer every 200 ms while they are on.
 */
#include "cli/line_bench_view.h"

#include <cstdio>

#include "cli/json_line.h"

namespace tolva::cli {

namespace {

constexpr std::uint32_t kPulsePeriodMs = 10;
constexpr std::uint32_t kPollPeriodMs = 200;

}  // namespace

void LineBenchView::Feedback(std::string& shown, const std::string& text) {
  // A repeat of the shown text is dropped; before StartPrinting the text is still stored, so the
  // first printed line is a later change.
  if (text == shown) return;
  shown = text;
  if (!printing_) return;
  if (json_) return PrintJsonLine(JsonObject({{"feedback", text}}));
  std::printf("feedback: %s\n", text.c_str());
}

void LineBenchView::ShowX1Level(const std::string& text) {
  if (json_) return PrintJsonLine(JsonObject({{"x1", text}}));
  std::printf("x1: %s\n", text.c_str());
  std::fflush(stdout);
}

void LineBenchView::SetPulseTimer(bool on) {
  Switch(pulseTimer_, on, kPulsePeriodMs, [this] { bench_->Timer1Timer(); });
}

void LineBenchView::SetPollTimer(bool on) {
  Switch(pollTimer_, on, kPollPeriodMs, [this] { bench_->Timer2Timer(); });
}

// Like a window's timer: starting a running one changes nothing.
void LineBenchView::Switch(link::TimerService::TimerId& timer, bool on, std::uint32_t periodMs,
                           std::function<void()> tick) {
  // A timer starts only after Attach gave a bench; an id of 0 marks a stopped timer, and stopping
  // sets it back to 0 so it can be started again.
  if (on && timer == 0 && bench_ != nullptr) {
    timer = timers_.StartPeriodic(periodMs, std::move(tick));
  } else if (!on && timer != 0) {
    timers_.Stop(timer);
    timer = 0;
  }
}

}  // namespace tolva::cli
