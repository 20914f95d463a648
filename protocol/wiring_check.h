#pragma once

// The wiring check: every contact the pin test's document names for each
// logic signal (connector X1, connector X2, the processor), touched in turn
// with the wire from X1 and judged from what the probe finds there.

#include <optional>
#include <string>
#include <vector>

#include "protocol/probe_patterns.h"

namespace tolva::protocol {

struct WiringPoint {
  enum class Contact { kX1, kX2, kProcessor };
  int signal = -1;  // index in kTestSignals
  Contact contact = Contact::kX2;
  int number = 0;

  // "X2:6", "X1:5", "CPU:21", as the virtual board's profile names points.
  std::string Id() const;
  // "X2 вывод 6" in the interface language.
  std::string Name() const;

  friend bool operator==(const WiringPoint&, const WiringPoint&) = default;
};

// Every contact of every signal, connector X2 first, then connector X1, then
// the processor, so that two points touched one after the other carry
// different signals on a sound board.
std::vector<WiringPoint> WiringPoints();

struct WiringJudgement {
  bool pass = false;
  std::string words;  // what was found, and for a failure what to look at
};

// The expected signal alone passes; anything else fails with words that
// name what was found ("X2 вывод 6: найден SCK, ожидался MISO — перепутан с
// X2 вывод 7?").
WiringJudgement JudgeWiringPoint(const WiringPoint& point, const ProbeFinding& found);

}  // namespace tolva::protocol
