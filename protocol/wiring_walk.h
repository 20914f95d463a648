#pragma once

// The wiring check as a walk: each point of the board is asked for in turn,
// the probe looks at what the wire touches, and the point is judged by
// itself once the wire has come to rest on it. The command line and the
// window both walk with these pieces; each drives the looks at its own pace.

#include <optional>
#include <string>
#include <vector>

#include "protocol/bring_up_report.h"
#include "protocol/wiring_check.h"

namespace tolva::protocol {

// Looks in a row that must find the same before a point is judged: a wire
// sliding across neighbouring contacts on its way is not judged.
inline constexpr int kSteadyLooks = 2;

// Every point of the wiring check, none reached yet.
std::vector<WiringRecord> WiringRecords();

// Records what was found at the point and whether it is what should be there.
void JudgeWiring(WiringRecord& record, const ProbeFinding& found);

// When the point asked for is judged by itself. The wire still rests on
// the point before until it is lifted (X1 then reads nothing) or the probe
// finds something else there; from then on a finding that holds for
// kSteadyLooks looks is judged. Nothing under the wire is never judged by
// itself: it is what an open point gives, and also what a hand still
// looking for the point gives, so the user says when the wire is on it.
class WiringPointWatch {
 public:
  // `before`: what the point before was judged on; none for the first point.
  explicit WiringPointWatch(std::optional<ProbeFinding> before);

  // Given each look; the finding to judge the point on, once it is time.
  std::optional<ProbeFinding> Look(const ProbeFinding& found);
  // The last look's finding, to judge on when the user says so.
  const std::optional<ProbeFinding>& Last() const { return last_; }

 private:
  std::optional<ProbeFinding> before_;
  bool moved_ = false;
  std::optional<ProbeFinding> last_;
  int sameLooks_ = 0;
};

}  // namespace tolva::protocol
