#include "app/meter_feed.h"

#include "app/busy_cursor.h"

namespace tolva::app {

namespace {

// How often the readings that came are handed on: five times a second, as
// often as a meter's own display changes. Each look repaints the reading
// and its strip, which is most of what reading a meter costs the window.
constexpr std::chrono::milliseconds kLookPeriod{200};

}  // namespace

MeterFeed::MeterFeed(std::function<double()> aim, QObject* parent)
    : QObject(parent), aim_(std::move(aim)) {
  timer_.setInterval(kLookPeriod);
  connect(&timer_, &QTimer::timeout, this, &MeterFeed::Look);
}

MeterFeed::~MeterFeed() {
  timer_.stop();
}

bool MeterFeed::Open(const QString& address, QString& error) {
  Close();
  std::string why;
  {
    const BusyCursor busy;  // a meter on a slow line takes a while to answer
    AimAgain();
    opened_ = host::OpenMeter(
        address.trimmed().toStdString(), [aimed = aimed_] { return aimed->load(); }, why);
  }
  if (!opened_) {
    error = QString::fromStdString(why);
    return false;
  }
  identity_ = QString::fromStdString(opened_->meter->Identity());
  if (opened_->emulated) identity_ = tr("мультиметр испытательного стенда (%1)").arg(identity_);
  address_ = address.trimmed();
  timer_.start();
  emit ConnectionChanged(true);
  return true;
}

void MeterFeed::Close() {
  if (!opened_) return;
  timer_.stop();
  opened_.reset();
  identity_.clear();
  emit ConnectionChanged(false);
}

void MeterFeed::AimAgain() {
  if (aim_) aimed_->store(aim_());
}

void MeterFeed::Look() {
  if (!opened_) return;
  AimAgain();
  if (const std::string failure = opened_->meter->Failure(); !failure.empty()) {
    // Said as lost before it is said as closed: a walk reading it ends on the first.
    timer_.stop();
    opened_.reset();
    identity_.clear();
    emit Lost(QString::fromStdString(failure));
    emit ConnectionChanged(false);
    return;
  }
  const auto readings = opened_->meter->Take();
  if (!readings.empty()) emit ReadingsCame(readings);
}

}  // namespace tolva::app
