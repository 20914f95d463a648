#pragma once

// «Щуп X1»: input X1 as a live probe in the window. After a warning about
// where the wire may go, it looks at what the wire touches five times a
// second and shows the finding; the window rings the finding's contacts on
// its drawings. Whichever way it ends (the stop button, closing, Escape, the
// window's own ways out, a lost link) every signal is left low and the idle
// command is sent through the owner of the board's powered state.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>

#include "protocol/x1_probe.h"

class QLabel;
class QPushButton;

namespace tolva::app {

class X1ProbeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit X1ProbeDialog(protocol::CommandSet& commands, QWidget* parent = nullptr);
  ~X1ProbeDialog() override;

  // Called with each new finding, and with nothing when the probe stops.
  void OnFinding(std::function<void(const std::optional<protocol::ProbeFinding>&)> show);

  void StartButtonClick();
  // Stops probing and leaves the board idle; the dialog closes.
  void StopButtonClick();
  bool Running() const { return timer_.isActive(); }
  // The link was found lost: the window reports it once the dialog is gone.
  bool LinkLost() const { return lost_; }
  const std::optional<protocol::ProbeFinding>& Finding() const { return shown_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Look();
  void Stop();

  protocol::CommandSet& commands_;
  protocol::X1Probe probe_;
  QTimer timer_;
  QLabel* findingLabel_ = nullptr;
  QPushButton* startButton_ = nullptr;
  std::function<void(const std::optional<protocol::ProbeFinding>&)> show_;
  std::optional<protocol::ProbeFinding> shown_;
  bool lost_ = false;
  bool stopped_ = false;
};

}  // namespace tolva::app
