#include "app/main_window.h"
#include "app/x1_probe_dialog.h"
#include "platform/bench_meter.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "app/guided_check_dialog.h"
#include "app/language_module.h"
#include "app/meter_feed.h"
#include "app/window_font.h"
#include "link/link_facade.h"
#include "protocol/board_power.h"
#include "ui_main_window.h"
#include "ui_test_pages.h"

namespace tolva::app {

namespace {

constexpr int kTestListItemHeight = 18;
constexpr QSize kDesignedClientSize(773, 566);
constexpr int kTimer1IntervalMs = 10;
constexpr int kTimer2IntervalMs = 200;

// Each action's icon in the image list.
constexpr std::pair<QAction * Ui::TfTolvaDuzere::*, int> kActionIcons[] = {
    {&Ui::TfTolvaDuzere::ActionScanUsb, 0},    {&Ui::TfTolvaDuzere::ActionConnect, 1},
    {&Ui::TfTolvaDuzere::ActionDisconnect, 2}, {&Ui::TfTolvaDuzere::ActionExit, 3},
    {&Ui::TfTolvaDuzere::ActionRun, 4},        {&Ui::TfTolvaDuzere::ActionStop, 5},
    {&Ui::TfTolvaDuzere::ActionAbout, 9},      {&Ui::TfTolvaDuzere::ActionSite, 8},
    {&Ui::TfTolvaDuzere::MenuItemExit, 3},
};

// The program's own icon: the chip of the icon list.
constexpr int kProgramIcon = 10;

// Keys of the commands used most at the bench; a shortcut works only while
// its action is enabled.
const std::pair<QAction * Ui::TfTolvaDuzere::*, QKeySequence> kActionShortcuts[] = {
    {&Ui::TfTolvaDuzere::ActionRun, QKeySequence(Qt::Key_F9)},
    {&Ui::TfTolvaDuzere::ActionStop, QKeySequence(QStringLiteral("Shift+F9"))},
    {&Ui::TfTolvaDuzere::ActionScanUsb, QKeySequence(Qt::Key_F5)},
    {&Ui::TfTolvaDuzere::ActionConnect, QKeySequence(QStringLiteral("Ctrl+K"))},
    {&Ui::TfTolvaDuzere::ActionDisconnect, QKeySequence(QStringLiteral("Ctrl+D"))},
};

}  // namespace

TfTolvaDuzere::TfTolvaDuzere(WindowServices services, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TfTolvaDuzere>()),
      services_(std::move(services)),
      documents_(services_.documentsRoot),
      ImageList_(services_.iconsRoot) {
  setFont(WindowFont());  // before the controls, which take it as they are built
  ui->setupUi(this);
  // A fixed frame with only a close button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BuildDrawingPages();
  for (int i = 0; i < ui->TestListBox->count(); ++i) {
    ui->TestListBox->item(i)->setSizeHint(QSize(0, kTestListItemHeight));
  }
  ui->TestListBox->setSelectionMode(QAbstractItemView::SingleSelection);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimer1IntervalMs);
  Timer1->setTimerType(Qt::PreciseTimer);
  pulsePeriod_ = std::make_unique<SteadyPeriod>(*Timer1);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(kTimer2IntervalMs);

  guard_ = new CommandGuard(*this, services_.waitClock);
  BindActions();
  BindTestBench();
  BuildToolBar();
  BuildStatusBar();
  FormCreate();
}

TfTolvaDuzere::~TfTolvaDuzere() {
  FormDestroy();
}

void TfTolvaDuzere::BindActions() {
  for (const auto& [action, icon] : kActionIcons)
    (ui.get()->*action)->setIcon(ImageList_.Icon(icon));
  for (const auto& [action, keys] : kActionShortcuts) (ui.get()->*action)->setShortcut(keys);
  setWindowIcon(ImageList_.Icon(kProgramIcon));
  ui->MenuSubmenuConnect->setIcon(ImageList_.Icon(1));
  connect(ui->ActionScanUsb, &QAction::triggered, this, &TfTolvaDuzere::ActionScanUsbExecute);
  connect(ui->ActionExit, &QAction::triggered, this, &TfTolvaDuzere::ActionExitExecute);
  // The main part of the split button carries tag 0.
  connect(ui->ActionConnect, &QAction::triggered, this, [this] { ActionConnectExecute(0); });
  connect(ui->ActionDisconnect, &QAction::triggered, this, &TfTolvaDuzere::ActionDisconnectExecute);
  connect(ui->ActionSite, &QAction::triggered, this, &TfTolvaDuzere::ActionSiteExecute);
  connect(ui->ActionAbout, &QAction::triggered, this, &TfTolvaDuzere::ActionAboutExecute);
  if (services_.diagnose) {
    auto* doctor = new QAction(tr("Диагностика подключения…"), this);
    doctor->setObjectName(QStringLiteral("ActionConnectionDoctor"));
    ui->MenuHelp->insertAction(ui->MenuHelp->actions().value(0), doctor);
    connect(doctor, &QAction::triggered, this, &TfTolvaDuzere::ActionConnectionDoctorExecute);
  }
  connect(ui->ActionGuidedCheck, &QAction::triggered, this,
          &TfTolvaDuzere::ActionGuidedCheckExecute);
  connect(ui->ActionX1Probe, &QAction::triggered, this, &TfTolvaDuzere::ActionX1ProbeExecute);
  connect(ui->ActionMeter, &QAction::triggered, this, &TfTolvaDuzere::ActionMeterExecute);
  // A build that reads no meter offers none.
  ui->ActionMeter->setVisible(platform::BenchMetersAvailable());
  if (platform::BenchMetersAvailable()) {
    meterFeed_ = new MeterFeed([this] { return VirtualMeterVolts(); }, this);
  }
  // The menu's exit item reads differently from the action but is the same command.
  connect(ui->MenuItemExit, &QAction::triggered, ui->ActionExit, &QAction::trigger);
  connect(ui->TestListBox, &QListWidget::itemSelectionChanged, this,
          &TfTolvaDuzere::TestListBoxClick);
}

void TfTolvaDuzere::BuildToolBar() {
  QToolBar* bar = ui->SpTBXToolbar2;
  bar->setFixedHeight(38);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  ToolSubmenuConnectMenu = new QMenu(this);
  ToolSubmenuConnect = new QToolButton(bar);
  ToolSubmenuConnect->setObjectName(QStringLiteral("ToolSubmenuConnect"));
  ToolSubmenuConnect->setDefaultAction(ui->ActionConnect);
  ToolSubmenuConnect->setMenu(ToolSubmenuConnectMenu);
  ToolSubmenuConnect->setPopupMode(QToolButton::MenuButtonPopup);
  ToolSubmenuConnect->setIconSize(bar->iconSize());

  bar->addAction(ui->ActionScanUsb);
  bar->addWidget(ToolSubmenuConnect);
  bar->addAction(ui->ActionDisconnect);

  auto* pushRight = new QWidget(bar);
  pushRight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(pushRight);
  const auto separatorWithSpacers = [bar] {
    for (int side = 0; side < 2; ++side) {
      auto* spacer = new QWidget(bar);
      spacer->setFixedWidth(4);
      bar->addWidget(spacer);
      if (side == 0) bar->addSeparator();
    }
  };
  separatorWithSpacers();
  bar->addAction(ui->ActionRun);
  bar->addAction(ui->ActionStop);
  separatorWithSpacers();
  bar->addAction(ui->ActionExit);
  separatorWithSpacers();
  bar->addAction(ui->ActionSite);
}

void TfTolvaDuzere::BuildStatusBar() {
  StatusUsbHeader = new QLabel(QStringLiteral("USB"), this);
  StatusUsbHeader->setObjectName(QStringLiteral("StatusUsbHeader"));
  StatusUsbState = new QLabel(this);
  StatusUsbState->setObjectName(QStringLiteral("StatusUsbState"));
  StatusUsbState->setMinimumWidth(90);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);
  StatusPgmModel = new QLabel(this);
  StatusPgmModel->setObjectName(QStringLiteral("StatusPgmModel"));
  ui->StatusBar->addWidget(StatusUsbHeader);
  ui->StatusBar->addWidget(StatusUsbState);
  ui->StatusBar->addWidget(separator);
  ui->StatusBar->addWidget(StatusPgmModel, 1);
  StatusDoctorLink = new QLabel(
      QStringLiteral("<a href=\"doctor\">%1</a>").arg(tr("Плата не найдена: почему?")), this);
  StatusDoctorLink->setObjectName(QStringLiteral("StatusDoctorLink"));
  StatusDoctorLink->setVisible(false);
  ui->StatusBar->addPermanentWidget(StatusDoctorLink);
  connect(StatusDoctorLink, &QLabel::linkActivated, this,
          &TfTolvaDuzere::ActionConnectionDoctorExecute);
}

// The window takes its size from the drawings when it is first shown (see
// SizeToDrawings), the moment its pages have their real client area.
void TfTolvaDuzere::FormCreate() {
  setFixedSize(kDesignedClientSize);
  sizePending_ = true;
  ui->InfoText->HoldLayout();  // until the first show has sized every control
  ui->TolvaPageControl->setCurrentWidget(ui->TabSheetTest);
  // Showing the run panel instead of the halt panel must not move the document.
  ui->TestRunPanel->setFixedHeight(ui->TestHaltPanel->height());
  TestListBoxClick();
  SetState(ScanPorts() ? csFound : csNoProgrammer);
}

// Whatever ends the window, a board still powered is left idle first.
void TfTolvaDuzere::FormDestroy() {
  if (services_.power != nullptr) services_.power->End();
  if (services_.link != nullptr) services_.link->ClosePort();
}

int TfTolvaDuzere::ActiveTestPage() const {
  if (!pages_) return -1;
  const int index = TestPageControl->currentIndex();
  return TestPageControl->currentWidget() == pages_->TestPageBlank ? -1 : index;
}

// A running test is stopped first (its reset is sent); a connected board is
// disconnected; the link is closed in every case as the window goes.
void TfTolvaDuzere::ActionExitExecute() {
  LeaveBoardIdle();
  close();
}

void TfTolvaDuzere::closeEvent(QCloseEvent* event) {
  LeaveBoardIdle();
  QMainWindow::closeEvent(event);
}

void TfTolvaDuzere::LeaveBoardIdle() {
  if (guidedCheck_ != nullptr) guidedCheck_->StopButtonClick();
  if (probe_ != nullptr) probe_->StopButtonClick();
  if (FState == csTestRunning) ActionStopExecute();
  ActionDisconnectExecute();
}

void TfTolvaDuzere::EndProgram(int status) {
  ending_ = true;
  // Before LeaveBoardIdle stops them: their reports say the program ended.
  if (guidedCheck_ != nullptr) guidedCheck_->Interrupt();
  if (probe_ != nullptr) probe_->Interrupt();
  LeaveBoardIdle();
  QCoreApplication::exit(status);  // every event loop, a modal one's too
}

void TfTolvaDuzere::ActionSiteExecute() {
  OpenUrl(QUrl(QStringLiteral(TOLVA_SITE_URL)));
}

void TfTolvaDuzere::OpenUrl(const QUrl& url) {
  if (services_.openUrl) {
    services_.openUrl(url);
  } else {
    QDesktopServices::openUrl(url);  // the outcome is not reported
  }
}

}  // namespace tolva::app
