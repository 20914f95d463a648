// The wiring check on the terminal: the user moves the wire from X1 from
// point to point; each point is judged as soon as the wire rests on it.

#include "cli/check_walk.h"
#include "cli/interrupts.h"
#include "protocol/report_texts.h"
#include "protocol/test_signals.h"
#include "protocol/wiring_walk.h"

namespace tolva::cli {

using protocol::ProbeFinding;
using protocol::WalkEnd;

protocol::WalkEnd CheckWalk::RunWiring(protocol::BringUpReport& report) {
  std::fprintf(
      talk_,
      "test: %s\n"
      "  the supplies stay off. Put a wire on X1 (X2 pin 9) and touch each point asked\n"
      "  for; never touch the Vpp or XVpp points: more than 7 V at X1 resets the board\n",
      protocol::Tr(QT_TRANSLATE_NOOP("ReportTexts", "Монтаж: провод от входа X1")).c_str());
  protocol::X1Probe probe(commands_);
  std::optional<ProbeFinding> before;
  for (std::size_t i = 0; i < report.wiring.size(); ++i) {
    auto& record = report.wiring[i];
    const std::string count = std::to_string(i + 1) + "/" + std::to_string(report.wiring.size());
    std::fprintf(talk_, "[%s] wire on %s (%s); Enter judges now, s skip, q stop\n", count.c_str(),
                 record.point.Name().c_str(),
                 std::string(protocol::SignalName(record.point.signal)).c_str());
    std::fflush(talk_);
    const WalkEnd outcome = WirePoint(probe, record, before);
    if (outcome != WalkEnd::kCompleted) return outcome;
    ReportWiring(record);
  }
  return WalkEnd::kCompleted;
}

// Looks at the probe's pace until the point is judged, by itself or by the
// user's Enter, skipped, or the walk ends.
protocol::WalkEnd CheckWalk::WirePoint(protocol::X1Probe& probe, protocol::WiringRecord& record,
                                       std::optional<ProbeFinding>& before) {
  protocol::WiringPointWatch watch(before);
  std::optional<ProbeFinding> shown;
  for (;;) {
    const auto started = host::LoopTimers::Clock::now();
    const auto found = probe.Look();
    if (!found) return WalkEnd::kLinkLost;
    if (found != shown) {
      std::fprintf(talk_, "  under the wire: %s\n", protocol::ProbeFindingText(*found).c_str());
      std::fflush(talk_);
      shown = found;
    }
    if (const auto judged = watch.Look(*found)) {
      protocol::JudgeWiring(record, *judged);
      before = judged;
      return WalkEnd::kCompleted;
    }
    const auto answer = input_.NextBefore(timers_, started + protocol::kProbeLookPeriod);
    if (!answer) continue;
    std::string text;
    const auto reply = Heard(*answer, text);
    if (reply == Reply::kInterrupted) return WalkEnd::kInterrupted;
    if (reply == Reply::kEnded) return WalkEnd::kInputEnded;
    if (reply == Reply::kStop) return WalkEnd::kStopped;
    // The wire stays where it was: the next point waits for it to move.
    before = watch.Last();
    if (reply == Reply::kSkip) {
      record.outcome = protocol::StepOutcome::kSkipped;
      return WalkEnd::kCompleted;
    }
    if (text.empty() && !answer->tooLong && watch.Last()) {
      protocol::JudgeWiring(record, *watch.Last());
      return WalkEnd::kCompleted;
    }
    std::fprintf(talk_, "  Enter judges what the wire touches now, s skips the point, q stops\n");
  }
}

void CheckWalk::ReportWiring(const protocol::WiringRecord& record) {
  switch (record.outcome) {
    case protocol::StepOutcome::kPass:
      std::fprintf(talk_, "  pass: %s\n", record.words.c_str());
      break;
    case protocol::StepOutcome::kFail:
      std::fprintf(talk_, "  FAIL: %s\n", record.words.c_str());
      break;
    default:
      std::fprintf(talk_, "  skipped\n");
      break;
  }
  if (steps_ != nullptr) {
    std::fprintf(steps_, "%s\n", protocol::WiringJson(record).c_str());
    std::fflush(steps_);
  }
  std::fflush(talk_);
}

}  // namespace tolva::cli
