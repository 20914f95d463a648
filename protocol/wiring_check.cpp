/*
 * Checks a board's wiring point by point. WiringPoints lists every contact where a pin-test signal
 * should appear, and JudgeWiringPoint turns what a probe found there into a pass or a failure
 * text. Each point pairs a signal index into kSignalContacts with the kind and number of its
 * contact, and Failure explains a mismatch by the kind of finding.
 */
#include "protocol/wiring_check.h"

#include "protocol/report_texts.h"
#include "protocol/test_signals.h"

namespace tolva::protocol {

namespace {

// The caller must range-check `signal`, because the table is indexed without checks. Any contact
// kind other than X1 or X2 reads the processor number.
int ContactNumber(int signal, WiringPoint::Contact contact) {
  const auto& c = kSignalContacts[static_cast<std::size_t>(signal)];
  switch (contact) {
    case WiringPoint::Contact::kX1:
      return c.x1;
    case WiringPoint::Contact::kX2:
      return c.x2;
    default:
      return c.processor;
  }
}

// The point of the same kind that carries `signal` on a sound board.
std::optional<WiringPoint> PointOf(int signal, WiringPoint::Contact contact) {
  if (signal < 0 || signal >= static_cast<int>(kSignalContacts.size())) return std::nullopt;
  const int number = ContactNumber(signal, contact);
  if (number == 0) return std::nullopt;
  return WiringPoint{signal, contact, number};
}

std::string Failure(const WiringPoint& point, const ProbeFinding& found) {
  const std::string expected(SignalName(point.signal));
  switch (found.kind) {
    case ProbeFinding::Kind::kSignal: {
      // The hint names where the found signal belongs on the same kind of contact. If X2 pin 2,
      // which expects TXD, shows MOSI/RXD, the hint points to X2 pin 3. A found signal with no
      // such contact gets no hint.
      const auto other = PointOf(found.first, point.contact);
      return other ? Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                              "%1: найден %2, ожидался %3 — перепутан с %4?")),
                         {point.Name(), SignalName(found.first), expected, other->Name()})
                   : Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: найден %2, ожидался %3")),
                         {point.Name(), SignalName(found.first), expected});
    }
    case ProbeFinding::Kind::kPair:
      return Arg(
          Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: сигналы %2 и %3 соединены: проверьте пайку")),
          {point.Name(), SignalName(found.first), SignalName(found.second)});
    case ProbeFinding::Kind::kLow:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                      "%1: низкий уровень всё время, ожидался %2: замыкание "
                                      "на общий провод?")),
                 {point.Name(), expected});
    case ProbeFinding::Kind::kHigh:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts",
                                      "%1: сигнал %2 не доходит: вывод не пропаян, обрыв "
                                      "дорожки или замыкание на питание")),
                 {point.Name(), expected});
    default:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: %2, ожидался %3")),
                 {point.Name(), ProbeFindingText(found), expected});
  }
}

}  // namespace

std::string WiringPoint::Id() const {
  const char* prefix = contact == Contact::kX1 ? "X1:" : contact == Contact::kX2 ? "X2:" : "CPU:";
  return prefix + std::to_string(number);
}

std::string WiringPoint::Name() const {
  const std::string n = std::to_string(number);
  switch (contact) {
    case Contact::kX1:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "X1 вывод %1")), {n});
    case Contact::kX2:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "X2 вывод %1")), {n});
    default:
      return Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "DD1 вывод %1")), {n});
  }
}

// The points come X2 first, then X1, then the processor, each in signal order. X1 has no contact
// for seven signals, so the list holds 13 + 6 + 13 = 32 points.
std::vector<WiringPoint> WiringPoints() {
  std::vector<WiringPoint> points;
  for (const auto contact :
       {WiringPoint::Contact::kX2, WiringPoint::Contact::kX1, WiringPoint::Contact::kProcessor}) {
    for (int s = 0; s < static_cast<int>(kSignalContacts.size()); ++s) {
      if (const auto point = PointOf(s, contact)) points.push_back(*point);
    }
  }
  return points;
}

WiringJudgement JudgeWiringPoint(const WiringPoint& point, const ProbeFinding& found) {
  // A point passes only when the probe saw a single signal and it is this point's own. Every other
  // finding goes to Failure.
  if (found.kind == ProbeFinding::Kind::kSignal && found.first == point.signal) {
    return {true, Arg(Tr(QT_TRANSLATE_NOOP("ReportTexts", "%1: %2, как должно быть")),
                      {point.Name(), SignalName(point.signal)})};
  }
  return {false, Failure(point, found)};
}

}  // namespace tolva::protocol
