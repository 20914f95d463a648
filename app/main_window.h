#pragma once

// The checker window: menus and tool bar, the test list, the test pages,
// the instruction documents, the two drawings of the board and the status bar.

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "app/checker_state.h"
#include "app/command_guard.h"
#include "app/image_list.h"
#include "app/instruction_documents.h"
#include "app/steady_period.h"
#include "app/test_point_map.h"
#include "app/window_services.h"
#include "link/port_list.h"
#include "protocol/bring_up_report.h"
#include "protocol/probe_patterns.h"
#include "protocol/test_bench.h"

class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace Ui {
class TfTolvaDuzere;
class TfTestPages;
}  // namespace Ui
class MainWindowTest;

namespace tolva::app {

class DrawingView;

class TfTolvaDuzere : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfTolvaDuzere(WindowServices services, QWidget* parent = nullptr);
  ~TfTolvaDuzere() override;

  TCheckerState State() const { return FState; }
  std::shared_ptr<const link::PortList> PortList() const { return FPortList; }
  // The test page shown, 0..5, or -1 when none is.
  int ActiveTestPage() const;
  // Builds the test pages now. They are otherwise built when a test is first
  // chosen: the window shows none of them before, and they are half of its
  // controls.
  void PrepareTestPages();

  // Sizes the window to its drawings, shows the introduction and scans.
  void FormCreate();
  void FormDestroy();

  void ActionScanUsbExecute();
  void ActionConnectExecute(int tag);
  void ActionDisconnectExecute();
  void ActionExitExecute();
  void ActionSiteExecute();
  void ActionAboutExecute();
  void ActionConnectionDoctorExecute();
  void TestListBoxClick();
  void ActionRunExecute();
  void ActionStopExecute();
  void ActionGuidedCheckExecute();
  void ActionX1ProbeExecute();
  // «Мультиметр…»: the meter's dialog beside the window, one at a time.
  void ActionMeterExecute();

  // The program is asked to end (a signal, the desktop's session ending):
  // a guided check is stopped and its report saved without asking, the board
  // left idle and disconnected, and the event loops ended with `status`.
  void EndProgram(int status);

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the window by its title bar does what the exit action does.
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class ::MainWindowTest;

  void SetState(TCheckerState state);
  void FocusFirstControl();
  // Every way the window goes: a running test stopped, a connected board
  // left idle and disconnected.
  void LeaveBoardIdle();
  bool ScanPorts();
  void EnableLabels(QWidget* root);
  bool ConnectTo(const std::string& PortName);
  void Disconnect();
  void ShowConnectionStatus();
  // A report of this board and computer with no steps yet.
  protocol::BringUpReport NewBringUpReport();
  // The HTML file the report went to, or empty when it was not saved.
  QString SaveBringUpReport(const protocol::BringUpReport& report);
  void GuidedCheckEnded();
  void ShowGuidedStep(int page);
  void ShowStepSetting(const protocol::BringUpStep& step);
  void LockForGuidedCheck();
  void ShowTestDocument(int selected);
  // The report's two texts under its own name, never over another file.
  QString SaveUnattended(const std::string& stem, const std::string& html, const std::string& json);
  void ShowCheckSummary(const protocol::BringUpReport& report, const QString& savedTo);
  QString ChooseReportPath(const QString& suggested);
  QString ChooseEarlierReport();
  bool Ask(const QString& question);
  void OpenUrl(const QUrl& url);
  void LinkLost();
  void BindTestBench();
  void BindTestPages();
  Ui::TfTestPages& TestPages();
  protocol::SpinValues SpinValues();

  void BindActions();
  void BuildToolBar();
  void BuildStatusBar();
  void BuildDrawingPages();
  void BindZoomKeys();
  void ShowTestPoints();
  void MarkTestPoints(int test);
  DrawingView* DrawingInView() const;
  void SizeToDrawings();
  void WatchForTheFrame();
  void ApplyListLook(bool active);
  int SelectedTestIndex() const;

  std::unique_ptr<Ui::TfTolvaDuzere> ui;
  std::unique_ptr<Ui::TfTestPages> pages_;    // built when first needed
  QStackedWidget* TestPageControl = nullptr;  // the pages' form, null until built
  WindowServices services_;
  InstructionDocuments documents_;
  ImageList ImageList_;
  QToolButton* ToolSubmenuConnect = nullptr;
  QMenu* ToolSubmenuConnectMenu = nullptr;
  QLabel* StatusUsbHeader = nullptr;
  QLabel* StatusUsbState = nullptr;
  // Shown while no board is found, where the program has a connection doctor.
  QLabel* StatusDoctorLink = nullptr;
  QLabel* StatusPgmModel = nullptr;
  QTimer* Timer1 = nullptr;
  std::unique_ptr<SteadyPeriod> pulsePeriod_;  // keeps Timer1 at 100 ticks a second
  QTimer* Timer2 = nullptr;
  CommandGuard* guard_ = nullptr;  // refuses input while a command is sent
  DrawingView* drawingSch_ = nullptr;
  DrawingView* drawingPcb_ = nullptr;
  TestPointMap testPoints_;
  bool sizePending_ = false;      // sized to the drawings when first shown
  QTimer* frameWatch_ = nullptr;  // after the first show, until the frame is known

  TCheckerState FState = csNoProgrammer;
  std::shared_ptr<const link::PortList> FPortList;
  std::string connectedPort_;  // the port of the last connection, for the bring-up report
  // The port the window holds open now; empty when not connected.
  std::string PortInUse() const;
  QPointer<class GuidedCheckDialog> guidedCheck_;  // while a guided check runs
  QPointer<class X1ProbeDialog> probe_;            // while the X1 probe is open
  QPointer<class MeterDialog> meter_;              // while the meter's dialog is open
  class MeterFeed* meterFeed_ = nullptr;           // the meter the window reads, if any
  double VirtualMeterVolts() const;
  void X1ProbeEnded();
  void MarkProbeFinding(const std::optional<protocol::ProbeFinding>& finding);
  void MarkWiringPoint(const protocol::WiringPoint* point);
  QString guidedSavedTo_;  // where its report went
  bool ending_ = false;    // the program is ending: reports are saved without asking

  // The test pages' view for the bench, which keeps FPinNum, FPinState and FXVcc.
  class BenchView;
  std::unique_ptr<protocol::TestBenchView> benchView_;
  std::unique_ptr<protocol::TestBench> bench_;
};

}  // namespace tolva::app
