#pragma once

// «Пошаговая проверка»: the guided bring-up in the window. It walks the
// steps of the six tests with the test bench, takes each measured value in
// a field, judges it, and saves the report when the walk ends. Whichever
// way it ends (the last step, the stop button, closing the dialog, a lost
// link) the board is returned to idle.

#include <QDialog>
#include <functional>
#include <vector>

#include "protocol/bring_up_report.h"
#include "protocol/bring_up_walk.h"

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace tolva::link {
class LinkFacade;
}

namespace tolva::app {

class GuidedMeterPanel;
class MeterFeed;

class GuidedCheckDialog : public QDialog {
  Q_OBJECT

 public:
  // `saveReport` is given the finished report; it saves it where the user wants.
  // `meter`, when the window reads one, reads each step's voltage by itself
  // while it is connected.
  GuidedCheckDialog(protocol::CommandSet& commands, link::LinkFacade& link,
                    protocol::BringUpReport report,
                    std::function<void(const protocol::BringUpReport&)> saveReport,
                    MeterFeed* meter = nullptr, QWidget* parent = nullptr);
  ~GuidedCheckDialog() override;

  // Called with the test page of each step as it is shown, and with -1 when
  // the walk ends, so the window can mark the test points on its drawings.
  void OnTestPage(std::function<void(int page)> showPage);

  // Called by «Сравнить с отчётом…» for the earlier report's file; an empty
  // answer keeps what was chosen before.
  void OnCompare(std::function<QString()> chooseEarlier);
  // Called by «Мультиметр…» to choose and connect the meter.
  void OnChooseMeter(std::function<void()> chooseMeter);
  // Asks the user a question (Escape, the close box); true to go on.
  void OnAsk(std::function<bool(const QString&)> ask);

  const protocol::BringUpReport& Report() const { return report_; }
  // The step shown, while the walk runs; null before and after.
  const protocol::BringUpStep* CurrentStep() const;
  // True once the walk has ended (and, when it started, the report was handed on).
  bool Finished() const { return finished_; }
  // True once the user started the walk from the first page: the board may
  // have been powered, and there is a report.
  bool Started() const { return started_; }

  void StartButtonClick();
  void AcceptButtonClick();
  void SkipButtonClick();
  void StopButtonClick();
  void CompareButtonClick();
  // The program is ending: the walk stops as interrupted.
  void Interrupt();

 protected:
  void reject() override;  // Esc and the close box stop the walk, once the user agrees
  // A held Enter repeats itself: only the first press of a key accepts a step.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildStartPage();
  QWidget* BuildStepPage();
  QLayout* BuildExtras();
  void ShowStartPage();
  std::vector<protocol::TestPage> ChosenPages() const;
  void ShowStep();
  void Judge(double value, bool fromMeter);
  void ShowMeterConnection();
  void ShowValuePlaceholder();
  void MeterLost(const QString& why);
  void Next();
  void Finish(protocol::WalkEnd end);
  bool LinkLost();

  link::LinkFacade& link_;
  protocol::BringUpWalk walk_;
  protocol::BringUpReport report_;
  std::function<void(const protocol::BringUpReport&)> saveReport_;
  std::function<void(int page)> showPage_;
  std::function<QString()> chooseEarlier_;
  std::function<bool(const QString&)> ask_;
  std::function<void()> chooseMeter_;
  MeterFeed* meter_ = nullptr;
  std::size_t index_ = 0;
  bool started_ = false;
  bool finished_ = false;

  QWidget* StartPage = nullptr;
  std::vector<QCheckBox*> TestBoxes;  // in the order of the six tests
  QPushButton* StartButton = nullptr;
  QLabel* MeterLabel = nullptr;  // whether the voltages are read from a meter
  QPushButton* MeterButton = nullptr;
  QWidget* StepPage = nullptr;
  QLabel* ProgressLabel = nullptr;
  QLabel* StepLabel = nullptr;
  QLabel* ResultLabel = nullptr;
  GuidedMeterPanel* MeterPanel = nullptr;
  QLineEdit* ValueEdit = nullptr;
  QPushButton* AcceptButton = nullptr;
  QPushButton* SkipButton = nullptr;
  QPushButton* StopButton = nullptr;
  QLineEdit* NoteEdit = nullptr;
  QPushButton* CompareButton = nullptr;
  QLabel* CompareLabel = nullptr;
};

}  // namespace tolva::app
