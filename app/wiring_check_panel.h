#pragma once

// The wiring check inside the X1 probe's dialog: the point to touch with
// the wire, the judgement of the point before, and buttons to judge the
// point now or skip it. The dialog's probe hands it every look; a point is
// judged by itself once the wire rests on it.

#include <QWidget>
#include <functional>
#include <optional>

#include "protocol/bring_up_report.h"
#include "protocol/wiring_walk.h"

class QLabel;
class QPushButton;

namespace tolva::app {

class WiringCheckPanel : public QWidget {
  Q_OBJECT

 public:
  explicit WiringCheckPanel(QWidget* parent = nullptr);

  // Starts at the first point; `report` holds the board and where the check was made.
  void Start(protocol::BringUpReport report);
  bool Active() const { return active_; }
  // Each look of the probe; true once the last point is judged.
  bool Look(const protocol::ProbeFinding& found);
  // Called with the point to touch as each is asked for, and with null at the end.
  void OnPoint(std::function<void(const protocol::WiringPoint*)> show);
  // Called when the user's button judged or skipped the last point.
  void OnDone(std::function<void()> done);
  // Ends the check; the report with every point so far.
  protocol::BringUpReport Finish(protocol::WalkEnd end);

  void JudgeButtonClick();
  void SkipButtonClick();

 private:
  void Ask();
  void Judge(const protocol::ProbeFinding& found);
  // The point is judged or skipped: the next one, or the end.
  bool Next();

  protocol::BringUpReport report_;
  std::size_t index_ = 0;
  std::optional<protocol::WiringPointWatch> watch_;
  std::optional<protocol::ProbeFinding> before_;
  bool active_ = false;
  std::function<void(const protocol::WiringPoint*)> showPoint_;
  std::function<void()> done_;

  QLabel* PointLabel = nullptr;
  QLabel* JudgedLabel = nullptr;
  QPushButton* JudgeButton = nullptr;
  QPushButton* SkipButton = nullptr;
};

}  // namespace tolva::app
