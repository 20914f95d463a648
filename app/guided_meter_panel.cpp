#include "app/guided_meter_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "app/meter_dialog.h"
#include "app/meter_feed.h"
#include "app/meter_trend_strip.h"

namespace tolva::app {

namespace {

QString HoldStill() {
  return GuidedMeterPanel::tr("Держите щуп на точке: шаг оценится, когда показание установится.");
}

}  // namespace

GuidedMeterPanel::GuidedMeterPanel(MeterFeed& feed, QWidget* parent)
    : QWidget(parent), feed_(feed) {
  setObjectName(QStringLiteral("MeterPanel"));
  ReadingLabel = new QLabel(QStringLiteral("—"), this);
  ReadingLabel->setObjectName(QStringLiteral("MeterReadingLabel"));
  ReadingLabel->setAccessibleDescription(tr("Показание мультиметра"));
  ReadingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Opaque, so a new reading repaints the label alone, not the dialog behind it.
  ReadingLabel->setAutoFillBackground(true);
  QFont big = ReadingLabel->font();
  big.setPointSizeF(big.pointSizeF() * 2.4);
  big.setBold(true);
  ReadingLabel->setFont(big);
  // Room for the widest reading, so the step's text beside it does not jump.
  ReadingLabel->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("-00.0000 В")));
  StateLabel = new QLabel(this);
  StateLabel->setObjectName(QStringLiteral("MeterStateLabel"));
  StateLabel->setWordWrap(true);
  TrendStrip = new MeterTrendStrip(this);
  TrendStrip->setMinimumHeight(fontMetrics().height() * 6);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StateLabel, 0, 0);
  layout->addWidget(ReadingLabel, 0, 1);
  layout->addWidget(TrendStrip, 1, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  connect(&feed_, &MeterFeed::ReadingsCame, this, &GuidedMeterPanel::Take);
  connect(&feed_, &MeterFeed::ConnectionChanged, this, &GuidedMeterPanel::ShowConnection);
  ShowConnection();
}

bool GuidedMeterPanel::Reading() const {
  return step_ != nullptr && feed_.Connected();
}

void GuidedMeterPanel::Aim(const protocol::BringUpStep* step) {
  const protocol::BringUpStep* before = step_;
  step_ = step != nullptr && step->measure == protocol::Measure::kVolts ? step : nullptr;
  // The strip shows the step's own point: another's readings would only stretch its scale.
  if (step_ != nullptr && step_ != before) TrendStrip->Clear();
  settled_.reset();
  settle_.reset();
  if (step_ == nullptr) {
    TrendStrip->SetBand(std::nullopt);
    StateLabel->clear();
    return;
  }
  // Readings from before say nothing of this step: the board was set
  // otherwise, and the probe may still rest on the point before.
  settle_.emplace(*step_);
  feed_.AimAgain();
  aimedAt_ = std::chrono::steady_clock::now();
  TrendStrip->SetBand(
      std::pair{step_->expected - step_->tolerance, step_->expected + step_->tolerance});
  StateLabel->setText(HoldStill());
}

void GuidedMeterPanel::ShowConnection() {
  setVisible(feed_.Connected());
  if (!feed_.Connected()) {
    ReadingLabel->setText(QStringLiteral("—"));
    TrendStrip->Clear();
  }
  Aim(step_);  // a meter connected in the middle of a step reads it from now on
}

void GuidedMeterPanel::Take(const std::vector<platform::MeterReading>& readings) {
  using Kind = protocol::SettleState::Kind;
  for (const auto& r : readings) {
    if (!r.overload && (step_ == nullptr || r.at >= aimedAt_))
      TrendStrip->AddReading(r.value, r.at);
  }
  ReadingLabel->setText(MeterReadingText(readings.back()));
  for (const auto& r : readings) {
    if (!settle_ || r.at < aimedAt_) continue;
    const protocol::SettleState state = settle_->Add(r);
    settled_ = state.kind == Kind::kWaiting ? std::optional(state.value) : std::nullopt;
    switch (state.kind) {
      case Kind::kJudged:
        settle_.reset();  // judged once; the next step aims again
        emit Judged(state.value);
        return;
      case Kind::kWaiting:
        StateLabel->setText(
            tr("Показание установилось вне допуска. Если щуп не на той точке, переставьте его; "
               "иначе через несколько секунд шаг будет оценён так."));
        break;
      case Kind::kWrongMode:
        StateLabel->setText(QString::fromStdString(state.words));
        break;
      case Kind::kMoving:
        StateLabel->setText(HoldStill());
        break;
    }
  }
}

}  // namespace tolva::app
