#pragma once

// A bring-up set beside an earlier one: the report saved when the board
// worked, or one of a friend's good board. Steps are paired by what they
// set and where they measure, so reports of different test choices still
// line up; each pair gets the difference and a mark where the verdict
// changed or the reading moved by more than half its tolerance.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolva::protocol {

struct BringUpReport;
struct StepRecord;

// One step as an earlier report recorded it.
struct EarlierStep {
  std::string key;  // what pairs it with a step of the walk
  int number = 0;
  std::string testTitle;
  std::string point;
  std::string settingText;
  std::optional<double> measured;  // volts; for X1 1 high, 0 low
  bool level = false;              // measured is an X1 level
  std::string outcome;             // "pass", "fail", "skipped", "not_reached"
};

struct EarlierReport {
  std::string file;  // as the user named it
  std::string date;
  std::string version;
  std::string model;
  int hardwareId = -1;
  std::string firmware;
  std::string bootLoader;
  std::vector<EarlierStep> steps;
};

// Reads a report that this program saved as JSON. A file that is not one
// (not JSON, cut short, another document, a field of the wrong kind) gives
// false and a reason in `error`; nothing in it is trusted further.
bool ReadEarlierReport(std::string_view text, EarlierReport& earlier, std::string& error);

// The key that pairs a step of the walk with one of an earlier report.
std::string StepKey(const StepRecord& record);

enum class StepChange {
  kSame,            // both judged alike, the reading within half the tolerance
  kMoved,           // the reading moved by more than half the tolerance
  kVerdictChanged,  // pass became fail or the other way round
  kNotCompared,     // one of the two was not measured
  kOnlyNow,         // the earlier report has no such step
};

struct ComparedStep {
  const EarlierStep* earlier = nullptr;  // null for kOnlyNow
  std::optional<double> difference;      // now minus earlier, volts
  StepChange change = StepChange::kOnlyNow;
};

struct Comparison {
  std::vector<ComparedStep> steps;              // one per step of the walk, in its order
  std::vector<const EarlierStep*> onlyEarlier;  // steps the walk did not have
  std::vector<std::string> differences;         // "another board: …", in words
  int moved = 0;
  int verdictChanged = 0;
};

// Compares `report` with its `earlier` report, which must be set.
Comparison Compare(const BringUpReport& report);

const char* ChangeName(StepChange change);

}  // namespace tolva::protocol
