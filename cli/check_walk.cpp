/*
 * Runs the guided walk over the report's steps. Walk groups consecutive steps of one test page,
 * hands each group to RunTest, then runs the wiring check when the report has wiring records; Run
 * passes the ending to the BringUpWalk's Finish. RunTest applies each step, gets a value by Ask
 * or, for a voltage step with a meter, by AskMeter, then judges and reports it. Any reply other
 * than a value or a skip ends the walk with the matching WalkEnd.
 */
#include "cli/check_walk.h"

#include "cli/interrupts.h"

#include <charconv>
#include <cmath>

namespace tolva::cli {

namespace {

using protocol::BringUpStep;
using protocol::Measure;
using protocol::TestPage;

}  // namespace

// An X1 level step shows only the expected level; a voltage step adds its tolerance, written with
// a dot as the decimal separator.
std::string CheckWalk::Expectation(const BringUpStep& step) {
  if (step.measure == Measure::kX1Level) return protocol::ValueText(step, step.expected);
  return protocol::ValueText(step, step.expected) + " ± " +
         protocol::FormatVolts(step.tolerance, '.') + " V";
}

CheckWalk::CheckWalk(protocol::CommandSet& commands, const link::ProgrammerLink& link,
                     host::LoopTimers& timers, TerminalLines& input, std::FILE* talk,
                     std::FILE* steps)
    : commands_(commands),
      link_(link),
      timers_(timers),
      input_(input),
      talk_(talk),
      steps_(steps),
      walk_(commands) {}

protocol::WalkEnd CheckWalk::Run(protocol::BringUpReport& report) {
  // Every way out of Walk passes through Finish, so it runs however the walk stopped.
  return walk_.Finish(Walk(report));
}

protocol::WalkEnd CheckWalk::Walk(protocol::BringUpReport& report) {
  std::size_t first = 0;
  // Steps of one page must lie next to each other, as ChosenSteps lays them out; a page split in
  // two would run as two tests.
  while (first < report.steps.size()) {
    // A signal that came while connecting stops the walk before the board is set at all.
    if (Interrupts::ExitStatus() != 0) return protocol::WalkEnd::kInterrupted;
    const TestPage page = report.steps[first].step->page;
    std::size_t end = first;
    while (end < report.steps.size() && report.steps[end].step->page == page) ++end;
    const protocol::WalkEnd outcome = RunTest(report, first, end);
    if (outcome != protocol::WalkEnd::kCompleted) return outcome;
    first = end;
  }
  if (report.wiring.empty()) return protocol::WalkEnd::kCompleted;
  // A signal during the last test stops the walk before the wiring check begins.
  if (Interrupts::ExitStatus() != 0) return protocol::WalkEnd::kInterrupted;
  return RunWiring(report);
}

// One test from run to stop; the stop is sent on every way out.
protocol::WalkEnd CheckWalk::RunTest(protocol::BringUpReport& report, std::size_t first,
                                     std::size_t end) {
  const BringUpStep& opening = *report.steps[first].step;
  std::fprintf(talk_, "test: %s\n", protocol::TitleOf(opening.page).c_str());
  // The destructor sends StopTest on every return, the early ones for a lost link, a stop, the end
  // of input or a signal included.
  struct StopAgain {
    protocol::BringUpWalk& walk;
    ~StopAgain() { walk.StopTest(); }
  };
  const StopAgain stopAgain{walk_};
  walk_.StartTest(opening);
  for (std::size_t i = first; i < end; ++i) {
    auto& record = report.steps[i];
    walk_.Apply(*record.step);
    // The link is checked right after each setting, before the user is asked to measure anything.
    if (link_.LinkFault()) return protocol::WalkEnd::kLinkLost;
    double value = 0;
    bool fromMeter = false;
    // The meter is read only for voltage steps, so X1 level steps are always confirmed by hand;
    // aim_ first points the test bed's meter at the step.
    const bool read = meter_ != nullptr && record.step->measure == Measure::kVolts;
    if (read && aim_) aim_(*record.step);
    // Example: the third of eight steps shows [3/8]; the count runs over the whole walk, not over
    // one test.
    const std::string count =
        std::to_string(i + 1).append("/").append(std::to_string(report.steps.size()));
    std::fprintf(talk_, "[%s] %s; expected %s\n", count.c_str(), record.step->instruction.c_str(),
                 Expectation(*record.step).c_str());
    const Reply reply = read ? AskMeter(*record.step, value, fromMeter) : Ask(*record.step, value);
    switch (reply) {
      case Reply::kValue:
        if (record.step->measure == Measure::kX1Level) {
          // For an X1 step, the answer only confirms that the level is applied; the value judged
          // is what the board reads on X1, 1 or 0.
          value = walk_.ReadX1() ? 1 : 0;
          if (link_.LinkFault()) return protocol::WalkEnd::kLinkLost;
        }
        protocol::JudgeStep(record, value);
        record.fromMeter = fromMeter;
        break;
      case Reply::kSkip:
        record.outcome = protocol::StepOutcome::kSkipped;
        break;
      case Reply::kStop:
        return protocol::WalkEnd::kStopped;
      case Reply::kEnded:
        return protocol::WalkEnd::kInputEnded;
      case Reply::kInterrupted:
        return protocol::WalkEnd::kInterrupted;
      case Reply::kMeterLost:
        return protocol::WalkEnd::kMeterLost;
    }
    // Reached only after a judged or skipped step; every other reply has already returned.
    Report(record, i + 1);
  }
  return protocol::WalkEnd::kCompleted;
}

CheckWalk::Reply CheckWalk::Ask(const BringUpStep& step, double& value) {
  const bool level = step.measure == Measure::kX1Level;
  for (;;) {
    std::fprintf(talk_,
                 level ? "Enter when applied, s skip, q stop> " : "value in V (s skip, q stop)> ");
    std::fflush(talk_);
    const TerminalLines::Answer answer = input_.Next(timers_);
    std::string text;
    if (const auto reply = Heard(answer, text)) return *reply;
    // A level step takes only an empty line, and a voltage step takes a value ParseReading
    // accepts, such as 4.98 or 4,98; a too-long line is refused either way.
    if (!answer.tooLong && (level ? text.empty() : protocol::ParseReading(text, value)))
      return Reply::kValue;
    std::fprintf(talk_, level ? "  press Enter once the level is applied, or s or q\n"
                              : "  not a reading: type a value such as 4.98 or 4,98, or s or q\n");
  }
}

std::optional<CheckWalk::Reply> CheckWalk::Heard(const TerminalLines::Answer& answer,
                                                 std::string& text) {
  if (answer.status == TerminalLines::Status::kInterrupted) return Reply::kInterrupted;
  if (answer.status == TerminalLines::Status::kEnded) return Reply::kEnded;
  text = Trimmed(answer.text);
  // When input is not a terminal, the answer is echoed so the transcript shows what was read.
  if (!TerminalLines::Interactive()) std::fprintf(talk_, "%s\n", text.c_str());
  // s and q are matched after trimming, in either case; "skip" is not a skip and goes on to be
  // parsed as a value.
  if (text == "s" || text == "S") return Reply::kSkip;
  if (text == "q" || text == "Q") return Reply::kStop;
  return std::nullopt;
}

void CheckWalk::Report(const protocol::StepRecord& record, std::size_t number) {
  const BringUpStep& step = *record.step;
  switch (record.outcome) {
    case protocol::StepOutcome::kPass:
      std::fprintf(talk_, "  pass: %s\n", protocol::ValueText(step, *record.measured).c_str());
      break;
    case protocol::StepOutcome::kFail:
      std::fprintf(talk_, "  FAIL: %s, expected %s; check %s\n",
                   protocol::ValueText(step, *record.measured).c_str(), Expectation(step).c_str(),
                   step.suspects.c_str());
      break;
    // Any outcome other than pass or fail is printed as skipped.
    default:
      std::fprintf(talk_, "  skipped\n");
      break;
  }
  // Each step's JSON line is flushed at once, so a reader of stdout sees it before the next
  // prompt.
  if (steps_ != nullptr) {
    std::fprintf(steps_, "%s\n", protocol::StepJson(number, record).c_str());
    std::fflush(steps_);
  }
  std::fflush(talk_);
}

}  // namespace tolva::cli
