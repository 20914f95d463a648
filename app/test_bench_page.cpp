// The test pages: their controls drive the test bench, which shows its
// feedback texts and X1 level here and asks for the timers.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "app/command_guard.h"
#include "app/guided_check_dialog.h"
#include "app/main_window.h"
#include "app/steady_period.h"
#include "app/voltage_spin_box.h"
#include "app/x1_probe_dialog.h"
#include "protocol/board_power.h"
#include "protocol/connection.h"
#include "ui_main_window.h"
#include "ui_test_pages.h"

namespace tolva::app {

class TfTolvaDuzere::BenchView final : public protocol::TestBenchView {
 public:
  explicit BenchView(TfTolvaDuzere& window) : w_(window) {}

  bool TestRunning() const override { return w_.FState == csTestRunning; }
  // The window refuses input while a command is sent; a send that waits
  // for a board long enough shows the busy cursor.
  void SetWindowEnabled(bool enabled) override {
    if (enabled) {
      w_.guard_->End();
    } else {
      w_.guard_->Begin();
    }
  }
  void SetPulseTimer(bool on) override {
    if (on) {
      w_.pulsePeriod_->Start();
    } else {
      w_.pulsePeriod_->Stop();
    }
  }
  void SetPollTimer(bool on) override { Switch(*w_.Timer2, on); }
  void SetPinButtonsEnabled(bool enabled) override {
    for (QAbstractButton* button : w_.TestPages().PinStateButtonGroup->buttons()) {
      button->setEnabled(enabled);
    }
  }
  void ShowVccFeedback(const std::string& text) override {
    Show(*w_.TestPages().VccLoop1Edit, text);
  }
  void ShowVppFeedback(const std::string& text) override {
    Show(*w_.TestPages().VppLoop2Edit, text);
  }
  void ShowXVccFeedback(const std::string& text) override {
    Show(*w_.TestPages().XVccAdc1Edit, text);
  }
  void ShowX1Level(const std::string& text) override {
    w_.TestPages().X1LevelInfo->setText(QString::fromStdString(text));
  }
  char DecimalSeparator() const override {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode())
                                                          : '.';
  }
  void LinkLost() override { w_.LinkLost(); }

 private:
  static void Switch(QTimer& timer, bool on) {
    if (on) {
      timer.start();
    } else {
      timer.stop();
    }
  }
  static void Show(QLineEdit& edit, const std::string& text) {
    edit.setText(QString::fromStdString(text));
  }
  TfTolvaDuzere& w_;
};

void TfTolvaDuzere::BindTestBench() {
  if (services_.power == nullptr) return;  // a window without a link shows no tests
  benchView_ = std::make_unique<BenchView>(*this);
  bench_ = std::make_unique<protocol::TestBench>(services_.power->Commands(), *benchView_);
  auto* bench = bench_.get();
  connect(Timer1, &QTimer::timeout, this, [this, bench] {
    pulsePeriod_->Tick();
    bench->Timer1Timer();
  });
  connect(Timer2, &QTimer::timeout, this, [this, bench] {
    // A board that stopped answering holds the poll for its time-out.
    const CommandGuard::Scope guarded(*guard_);
    bench->Timer2Timer();
  });
  connect(ui->ActionRun, &QAction::triggered, this, &TfTolvaDuzere::ActionRunExecute);
  connect(ui->ActionStop, &QAction::triggered, this, &TfTolvaDuzere::ActionStopExecute);
}

// The bench learns the pages' controls as they are built; no test can run
// before, as running one needs its page. The bench itself is made with the
// window, before any page can be.
void TfTolvaDuzere::BindTestPages() {
  auto* bench = bench_.get();
  Ui::TfTestPages& pages = *pages_;
  for (VoltageSpinBox* vcc : {pages.Vcc1Edit, pages.Vcc3Edit}) {
    connect(vcc, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [bench](double v) { bench->VccEditChange(v); });
  }
  for (VoltageSpinBox* vpp : {pages.Vpp2Edit, pages.Vpp4Edit}) {
    connect(vpp, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [bench](double v) { bench->VppEditChange(v); });
  }
  // A radio button reports the choice it makes; the one unchecked by it does not.
  connect(pages.XVccButtonGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled),
          this, [&pages, bench](QAbstractButton*, bool checked) {
            if (checked)
              bench->XVccButtonClick(pages.XVccOnButton->isChecked(), pages.Vcc3Edit->value());
          });
  connect(pages.XVppButtonGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled),
          this, [&pages, bench](QAbstractButton*, bool checked) {
            if (checked) bench->XVppButtonClick(pages.XVppOnButton->isChecked());
          });
  connect(pages.PinStateButtonGroup,
          qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
          [bench](QAbstractButton* button, bool checked) {
            if (checked) bench->PinStateButtonClick(button->property("tag").toInt());
          });
  connect(pages.PinNameComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [bench](int index) { bench->PinNameComboBoxChange(index); });
  // The feedback texts start from the spin edits' values.
  bench->VccEditChange(pages.Vcc1Edit->value());
  bench->VppEditChange(pages.Vpp2Edit->value());
}

protocol::SpinValues TfTolvaDuzere::SpinValues() {
  const Ui::TfTestPages& pages = TestPages();
  return {pages.Vcc1Edit->value(), pages.Vpp2Edit->value(), pages.Vcc3Edit->value(),
          pages.Vpp4Edit->value()};
}

void TfTolvaDuzere::ActionRunExecute() {
  if (!bench_ || FState != csTestSelected) return;
  SetState(csTestRunning);
  bench_->ActionRunExecute(ActiveTestPage(), SpinValues());
  if (FState == csTestRunning) FocusFirstControl();
}

// F9 leaves the keyboard on the running page: Up and Down change its value at once.
void TfTolvaDuzere::FocusFirstControl() {
  QWidget* page = TestPageControl != nullptr ? TestPageControl->currentWidget() : nullptr;
  if (page == nullptr) return;
  for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
    if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) &&
        (w->focusPolicy() & Qt::TabFocus) != 0) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

// The bench has stopped the timers. Disconnecting through the owner of the
// powered state sends one last idle command and shows the one message.
void TfTolvaDuzere::LinkLost() {
  ActionDisconnectExecute();
}

// A stop whose idle command found the board gone reports the lost link
// itself, which leaves the window disconnected.
void TfTolvaDuzere::ActionStopExecute() {
  if (guidedCheck_ != nullptr) {  // the walk's own stop: idle, its report saved
    guidedCheck_->StopButtonClick();
    return;
  }
  if (probe_ != nullptr) {
    probe_->StopButtonClick();
    return;
  }
  if (!bench_ || FState != csTestRunning) return;
  bench_->ActionStopExecute();
  if (FState == csTestRunning) SetState(csTestSelected);
}

}  // namespace tolva::app
