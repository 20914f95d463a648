#include "protocol/probe_patterns.h"

#include <bit>
#include <map>

#include "protocol/report_texts.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

namespace {

// Why these patterns. The thirteen signals are push-pull outputs of the
// processor; X1 is an input with a pull-up (it reads high with nothing on
// it, as the board does at power-up). So, at the point the wire touches:
// - one signal: X1 follows that signal's level;
// - two signals wired together: where both are driven alike, X1 reads that
//   level; where they are driven apart, two outputs fight and the wire sits
//   between the rails, where X1's threshold decides. Which way depends on the
//   board, but it is the same way every time, so a pair reads either the AND
//   or the OR of its two codes;
// - nothing driven (an open contact, a point that is no logic signal): the
//   pull-up makes it high at every step, which a point held high gives too.
//   The two cannot be told apart by reading X1, so they are one finding;
// - a point held low: low at every step.
// Each signal gets a 12-step code below. The codes were chosen (by a search,
// kept here as data) so that all-low, all-high, the 13 codes and, for each of
// the 78 pairs, both the AND and the OR of its codes are 184 distinct
// sequences: every finding, under either way a fight resolves, has its own.
// No shorter code of this kind was found; each step costs one read of X1.
// Among such codes these drive no two signals apart at more than 8 of the 12
// steps, which bounds how long two bridged outputs fight in a sweep.
constexpr std::array<std::uint16_t, kProbeSignals> kCodes{
    911, 1229, 245, 2321, 2920, 2808, 3265, 3716, 3414, 3369, 1624, 1845, 868,
};
constexpr ProbeReadings kAllSteps = (1u << kProbeSteps) - 1;

ProbeReadings Code(int signal) {
  return kCodes[static_cast<std::size_t>(signal)];
}

// Every sequence a finding gives, under both ways a fight may resolve.
std::map<ProbeReadings, ProbeFinding> BuildTable() {
  std::map<ProbeReadings, ProbeFinding> table;
  const auto add = [&table](const ProbeFinding& f) {
    for (const bool high : {false, true}) table.emplace(ReadingsAt(f, high), f);
  };
  add({ProbeFinding::Kind::kLow});
  add({ProbeFinding::Kind::kHigh});
  for (int s = 0; s < static_cast<int>(kProbeSignals); ++s) {
    add({ProbeFinding::Kind::kSignal, s});
    for (int t = s + 1; t < static_cast<int>(kProbeSignals); ++t) {
      add({ProbeFinding::Kind::kPair, s, t});
    }
  }
  return table;
}

}  // namespace

bool PatternLevel(std::size_t signal, std::size_t step) {
  return signal < kProbeSignals && step < kProbeSteps && ((kCodes[signal] >> step) & 1u) != 0;
}

SignalLevels StepLevels(std::size_t step, const std::vector<std::pair<int, int>>& together) {
  SignalLevels levels = 0;
  for (std::size_t s = 0; s < kProbeSignals; ++s) {
    if (PatternLevel(s, step)) levels |= static_cast<SignalLevels>(1u << s);
  }
  for (const auto& [a, b] : together) {
    if (a < 0 || b < 0 || a >= static_cast<int>(kProbeSignals) ||
        b >= static_cast<int>(kProbeSignals)) {
      continue;
    }
    // Both take the level the pair reads where they are alike: low unless both are high.
    const SignalLevels both = static_cast<SignalLevels>((1u << a) | (1u << b));
    if ((levels & both) != both) levels = static_cast<SignalLevels>(levels & ~both);
  }
  return levels;
}

ProbeReadings ReadingsAt(const ProbeFinding& finding, bool contentionHigh) {
  switch (finding.kind) {
    case ProbeFinding::Kind::kSignal:
      return Code(finding.first);
    case ProbeFinding::Kind::kPair:
      return contentionHigh ? (Code(finding.first) | Code(finding.second))
                            : (Code(finding.first) & Code(finding.second));
    case ProbeFinding::Kind::kLow:
      return 0;
    default:
      return kAllSteps;
  }
}

ProbeFinding DecodeSweep(ProbeReadings readings) {
  static const std::map<ProbeReadings, ProbeFinding> table = BuildTable();
  const auto found = table.find(readings);
  return found == table.end() ? ProbeFinding{} : found->second;
}

std::size_t StepsApart(int first, int second) {
  if (first < 0 || second < 0 || first >= static_cast<int>(kProbeSignals) ||
      second >= static_cast<int>(kProbeSignals)) {
    return 0;
  }
  return static_cast<std::size_t>(std::popcount(static_cast<unsigned>(Code(first) ^ Code(second))));
}

std::string ProbeFindingText(const ProbeFinding& finding) {
  switch (finding.kind) {
    case ProbeFinding::Kind::kSignal:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "сигнал %1")), {SignalName(finding.first)});
    case ProbeFinding::Kind::kPair:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "сигналы %1 и %2 вместе")),
                 {SignalName(finding.first), SignalName(finding.second)});
    case ProbeFinding::Kind::kLow:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts", "низкий уровень всё время"));
    case ProbeFinding::Kind::kHigh:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                  "здесь ничего не управляется (обрыв, не логический сигнал "
                                  "или постоянный высокий уровень)"));
    case ProbeFinding::Kind::kUnsteady:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                  "показания не повторяются: провод сдвигается или плохой "
                                  "контакт"));
    default:
      return Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                  "не распознано: больше двух сигналов вместе или сигнал через "
                                  "деталь"));
  }
}

std::string ConnectedPairText(int first, int second) {
  return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "Сигналы %1 и %2 соединены: проверьте пайку")),
             {SignalName(first), SignalName(second)});
}

}  // namespace tolva::protocol
