#include "app/x1_probe_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/busy_cursor.h"
#include "app/wiring_check_panel.h"
#include "protocol/report_texts.h"

namespace tolva::app {

namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

X1ProbeDialog::X1ProbeDialog(protocol::CommandSet& commands, QWidget* parent)
    : QDialog(parent), commands_(commands), probe_(commands) {
  setObjectName(QStringLiteral("X1ProbeDialog"));
  setWindowTitle(tr("Щуп X1"));
  auto* warning = new QLabel(
      tr("Соедините проводом вход X1 (разъём X2, вывод 9) с точкой платы, которую хотите "
         "опознать. Провод ставится только на логические точки: никогда не касайтесь им точек "
         "Vpp и XVpp — больше 7 В на X1 сбрасывает процессор. Источники питания и ключи "
         "остаются выключены."),
      this);
  warning->setObjectName(QStringLiteral("WarningLabel"));
  warning->setWordWrap(true);
  findingLabel_ = new QLabel(tr("Щуп не запущен"), this);
  findingLabel_->setObjectName(QStringLiteral("FindingLabel"));
  findingLabel_->setWordWrap(true);
  QFont big = findingLabel_->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  findingLabel_->setFont(big);
  findingLabel_->setMinimumHeight(findingLabel_->fontMetrics().height() * 3);
  findingLabel_->setAccessibleDescription(tr("Что под проводом от X1"));
  // Wide enough that the warning and the wiring check's words wrap into few lines.
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
  pairsLabel_ = new QLabel(this);
  pairsLabel_->setObjectName(QStringLiteral("PairsLabel"));
  pairsLabel_->setWordWrap(true);
  pairsLabel_->setAccessibleDescription(tr("Соединённые сигналы"));
  pairsLabel_->setVisible(false);
  startButton_ = new QPushButton(tr("Начать"), this);
  startButton_->setObjectName(QStringLiteral("StartButton"));
  startButton_->setDefault(true);
  wiringButton_ = new QPushButton(tr("Проверить монтаж"), this);
  wiringButton_->setObjectName(QStringLiteral("WiringButton"));
  wiringButton_->setToolTip(
      tr("Все выводы всех сигналов по очереди: X2, X1, процессор; отчёт сохраняется"));
  auto* stop = new QPushButton(tr("Остановить"), this);
  stop->setObjectName(QStringLiteral("StopButton"));
  wiring_ = new WiringCheckPanel(this);
  wiring_->OnDone([this] { End(protocol::WalkEnd::kCompleted, QDialog::Accepted); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(wiringButton_);
  buttons->addStretch();
  buttons->addWidget(startButton_);
  buttons->addWidget(stop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(warning);
  layout->addWidget(findingLabel_);
  layout->addWidget(pairsLabel_);
  layout->addWidget(wiring_);
  layout->addLayout(buttons);
  connect(startButton_, &QPushButton::clicked, this, &X1ProbeDialog::StartButtonClick);
  connect(wiringButton_, &QPushButton::clicked, this, &X1ProbeDialog::WiringButtonClick);
  connect(stop, &QPushButton::clicked, this, &X1ProbeDialog::StopButtonClick);
  timer_.setInterval(protocol::kProbeLookPeriod);
  connect(&timer_, &QTimer::timeout, this, &X1ProbeDialog::Look);
}

// Destroyed with the window, whose drawings may already be gone: nothing is
// called back, and the owner of the powered state, which outlives every
// window, leaves the board idle as it ends.
X1ProbeDialog::~X1ProbeDialog() {
  timer_.stop();
}

void X1ProbeDialog::OnFinding(
    std::function<void(const std::optional<protocol::ProbeFinding>&)> show) {
  show_ = std::move(show);
}

void X1ProbeDialog::OnWiringCheck(std::function<protocol::BringUpReport()> begin,
                                  std::function<void(const protocol::BringUpReport&)> save) {
  beginReport_ = std::move(begin);
  saveReport_ = std::move(save);
}

void X1ProbeDialog::OnWiringPoint(std::function<void(const protocol::WiringPoint*)> show) {
  wiring_->OnPoint(std::move(show));
}

// The rings on the drawings show the point to touch from now on.
void X1ProbeDialog::WiringButtonClick() {
  if (stopped_ || wiring_->Active() || !beginReport_) return;
  wiringButton_->setEnabled(false);
  if (show_) show_(std::nullopt);
  wiring_->Start(beginReport_());
  adjustSize();  // room for the panel's lines, wrapped at the dialog's width
  StartButtonClick();
}

void X1ProbeDialog::StartButtonClick() {
  if (stopped_ || timer_.isActive()) return;
  startButton_->setEnabled(false);
  findingLabel_->setText(tr("Щуп смотрит…"));
  Look();
  if (!stopped_) timer_.start();
}

void X1ProbeDialog::Look() {
  const auto finding = probe_.Look();
  if (!finding) {
    lost_ = true;
    StopButtonClick();
    return;
  }
  if (finding != shown_) {
    shown_ = finding;
    // The label's text is what assistive technology reads, and a label with
    // no name of its own announces a change of it.
    findingLabel_->setText(Text(protocol::ProbeFindingText(*finding)));
    if (show_ && !wiring_->Active()) show_(shown_);
  }
  ShowConnectedPairs();
  if (wiring_->Look(*finding)) {
    End(protocol::WalkEnd::kCompleted, QDialog::Accepted);
  }
}

// Every signal is already low after a look; the idle command makes it so for
// anything else the board may hold, through the owner of its powered state.
// Each pair found wired together, which the probe drives alike from then on.
void X1ProbeDialog::ShowConnectedPairs() {
  const auto& pairs = probe_.Together();
  if (pairs.size() == pairsShown_) return;
  QStringList lines;
  for (const auto& [first, second] : pairs) {
    lines << Text(protocol::ConnectedPairText(first, second));
  }
  pairsShown_ = pairs.size();
  pairsLabel_->setText(lines.join(QLatin1Char('\n')));
  if (!pairsLabel_->isVisible()) {
    pairsLabel_->setVisible(true);
    adjustSize();
  }
}

// A wiring check under way ends too, and its report is saved, even a partial one.
void X1ProbeDialog::Stop(protocol::WalkEnd end) {
  if (stopped_) return;
  stopped_ = true;
  timer_.stop();
  {
    const BusyCursor busy;  // a board that stopped answering takes its time-out
    commands_.Idle();
  }
  if (show_) show_(std::nullopt);
  if (!wiring_->Active()) return;
  wiringReport_ =
      wiring_->Finish(lost_ || commands_.LinkFault() ? protocol::WalkEnd::kLinkLost : end);
  if (saveReport_) saveReport_(*wiringReport_);
}

// Saving the report may wait for the user, meanwhile the program may be
// asked to end and the dialog be destroyed: it closes only if it is still there.
void X1ProbeDialog::End(protocol::WalkEnd end, int result) {
  if (stopped_) return;
  const QPointer<X1ProbeDialog> still(this);
  Stop(end);
  if (still) done(result);
}

void X1ProbeDialog::StopButtonClick() {
  End(protocol::WalkEnd::kStopped, QDialog::Rejected);
}

void X1ProbeDialog::Interrupt() {
  End(protocol::WalkEnd::kInterrupted, QDialog::Rejected);
}

void X1ProbeDialog::closeEvent(QCloseEvent* event) {
  Stop(protocol::WalkEnd::kStopped);
  QDialog::closeEvent(event);
}

void X1ProbeDialog::reject() {
  Stop(protocol::WalkEnd::kStopped);
  QDialog::reject();
}

}  // namespace tolva::app
