/*
 * Builds the wiring check's records in WiringPoints order, fills one from a probe finding, and
 * says when a point's finding is ready. WiringPointWatch holds the finding the point before was
 * judged on and counts equal looks in a row, and gives a finding only once the wire has left that
 * point.
 */
#include "protocol/wiring_walk.h"

namespace tolva::protocol {

std::vector<WiringRecord> WiringRecords() {
  std::vector<WiringRecord> records;
  for (const auto& point : WiringPoints())
    records.push_back({point, StepOutcome::kNotReached, {}, {}});
  return records;
}

void JudgeWiring(WiringRecord& record, const ProbeFinding& found) {
  const WiringJudgement judgement = JudgeWiringPoint(record.point, found);
  record.outcome = judgement.pass ? StepOutcome::kPass : StepOutcome::kFail;
  record.found = found;
  record.words = judgement.words;
}

WiringPointWatch::WiringPointWatch(std::optional<ProbeFinding> before)
    : before_(before), moved_(!before) {}

std::optional<ProbeFinding> WiringPointWatch::Look(const ProbeFinding& found) {
  // An equal look adds to the run and any other restarts it at 1: looks SCK, SCK give a run of 2,
  // enough for kSteadyLooks.
  sameLooks_ = last_ == found ? sameLooks_ + 1 : 1;
  last_ = found;
  // Unsteady and high mark the wire as having left the point before, but neither is ever returned,
  // however long the run.
  if (found.kind == ProbeFinding::Kind::kUnsteady || found.kind == ProbeFinding::Kind::kHigh) {
    moved_ = true;
    return std::nullopt;
  }
  if (found != before_) moved_ = true;
  if (moved_ && sameLooks_ >= kSteadyLooks) return found;
  return std::nullopt;
}

}  // namespace tolva::protocol
