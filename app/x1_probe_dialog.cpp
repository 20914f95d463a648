#include "app/x1_probe_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "protocol/report_texts.h"

namespace tolva::app {

namespace {

// Five looks a second at most; between them every signal is low.
constexpr int kLookPeriodMs = 200;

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
  startButton_ = new QPushButton(tr("Начать"), this);
  startButton_->setObjectName(QStringLiteral("StartButton"));
  startButton_->setDefault(true);
  auto* stop = new QPushButton(tr("Остановить"), this);
  stop->setObjectName(QStringLiteral("StopButton"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(startButton_);
  buttons->addWidget(stop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(warning);
  layout->addWidget(findingLabel_);
  layout->addLayout(buttons);
  connect(startButton_, &QPushButton::clicked, this, &X1ProbeDialog::StartButtonClick);
  connect(stop, &QPushButton::clicked, this, &X1ProbeDialog::StopButtonClick);
  timer_.setInterval(kLookPeriodMs);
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
  if (finding == shown_) return;
  shown_ = finding;
  // The label's text is what assistive technology reads, and a label with no
  // name of its own announces a change of it.
  findingLabel_->setText(Text(protocol::ProbeFindingText(*finding)));
  if (show_) show_(shown_);
}

// Every signal is already low after a look; the idle command makes it so for
// anything else the board may hold, through the owner of its powered state.
void X1ProbeDialog::Stop() {
  if (stopped_) return;
  stopped_ = true;
  timer_.stop();
  commands_.Idle();
  if (show_) show_(std::nullopt);
}

void X1ProbeDialog::StopButtonClick() {
  Stop();
  done(QDialog::Rejected);
}

void X1ProbeDialog::closeEvent(QCloseEvent* event) {
  Stop();
  QDialog::closeEvent(event);
}

void X1ProbeDialog::reject() {
  Stop();
  QDialog::reject();
}

}  // namespace tolva::app
