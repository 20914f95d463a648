#pragma once

// «Щуп X1»: input X1 as a live probe in the window. After a warning about
// where the wire may go, it looks at what the wire touches five times a
// second and shows the finding; the window rings the finding's contacts on
// its drawings. «Проверить монтаж» walks the wiring check with the same
// looks, and its report is saved when it ends. Whichever way it ends (the
// stop button, closing, Escape, the window's own ways out, a lost link)
// every signal is left low and the idle command is sent through the owner
// of the board's powered state.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>

#include "protocol/bring_up_report.h"
#include "protocol/x1_probe.h"

class QLabel;
class QPushButton;

namespace tolva::app {

class WiringCheckPanel;

class X1ProbeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit X1ProbeDialog(protocol::CommandSet& commands, QWidget* parent = nullptr);
  ~X1ProbeDialog() override;

  // Called with each new finding, and with nothing when the probe stops.
  void OnFinding(std::function<void(const std::optional<protocol::ProbeFinding>&)> show);

  // The wiring check: `begin` gives a report with the board and where the
  // check is made; `save` is given the report when the check ends.
  void OnWiringCheck(std::function<protocol::BringUpReport()> begin,
                     std::function<void(const protocol::BringUpReport&)> save);
  // Called with the point the wiring check asks for, null when it ends.
  void OnWiringPoint(std::function<void(const protocol::WiringPoint*)> show);

  void StartButtonClick();
  void WiringButtonClick();
  // Stops probing and leaves the board idle; the dialog closes.
  void StopButtonClick();
  // The program is ending: a wiring check ends as interrupted.
  void Interrupt();
  bool Running() const { return timer_.isActive(); }
  // The link was found lost: the window reports it once the dialog is gone.
  bool LinkLost() const { return lost_; }
  const std::optional<protocol::ProbeFinding>& Finding() const { return shown_; }
  // The wiring check's report once it ended; nothing when it was not started.
  const std::optional<protocol::BringUpReport>& WiringReport() const { return wiringReport_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Look();
  void ShowConnectedPairs();
  void Stop(protocol::WalkEnd end);
  // Stops and closes the dialog with `result`.
  void End(protocol::WalkEnd end, int result);

  protocol::CommandSet& commands_;
  protocol::X1Probe probe_;
  QTimer timer_;
  QLabel* findingLabel_ = nullptr;
  QLabel* pairsLabel_ = nullptr;
  std::size_t pairsShown_ = 0;
  QPushButton* startButton_ = nullptr;
  QPushButton* wiringButton_ = nullptr;
  WiringCheckPanel* wiring_ = nullptr;
  std::function<void(const std::optional<protocol::ProbeFinding>&)> show_;
  std::function<protocol::BringUpReport()> beginReport_;
  std::function<void(const protocol::BringUpReport&)> saveReport_;
  std::optional<protocol::BringUpReport> wiringReport_;
  std::optional<protocol::ProbeFinding> shown_;
  bool lost_ = false;
  bool stopped_ = false;
};

}  // namespace tolva::app
