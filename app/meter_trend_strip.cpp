#include "app/meter_trend_strip.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tolva::app {

MeterTrendStrip::MeterTrendStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MeterTrendStrip"));
  setAccessibleName(tr("Показания за последние полминуты"));
  setMinimumHeight(fontMetrics().height() * 4);
}

QSize MeterTrendStrip::sizeHint() const {
  return {fontMetrics().averageCharWidth() * 50, fontMetrics().height() * 6};
}

void MeterTrendStrip::AddReading(double value, Clock::time_point at) {
  readings_.push_back({value, at});
  while (!readings_.empty() && at - readings_.front().at > kSpan) readings_.pop_front();
  update();  // repaints coalesce: one paint per frame however fast the meter reads
}

void MeterTrendStrip::SetBand(std::optional<std::pair<double, double>> band) {
  band_ = band;
  update();
}

void MeterTrendStrip::Clear() {
  readings_.clear();
  update();
}

// The readings and the band in view, with a little room around them.
std::pair<double, double> MeterTrendStrip::Range() const {
  double low = band_ ? band_->first : 0.0;
  double high = band_ ? band_->second : 0.0;
  bool any = band_.has_value();
  for (const auto& r : readings_) {
    low = any ? std::min(low, r.value) : r.value;
    high = any ? std::max(high, r.value) : r.value;
    any = true;
  }
  const double margin = std::max((high - low) * 0.1, 0.05);
  return {low - margin, high + margin};
}

void MeterTrendStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.fillRect(area, palette().base());
  const auto [low, high] = Range();
  const auto y = [&](double value) {
    return area.bottom() - (value - low) / (high - low) * area.height();
  };
  if (band_) {
    painter.fillRect(
        QRectF(area.left(), y(band_->second), area.width(), y(band_->first) - y(band_->second)),
        QColor(46, 125, 50, 50));
  }
  if (!readings_.empty()) {
    const auto end = readings_.back().at;
    const double span = std::chrono::duration<double>(kSpan).count();
    QPainterPath line;
    for (std::size_t i = 0; i < readings_.size(); ++i) {
      const double age = std::chrono::duration<double>(end - readings_[i].at).count();
      const QPointF point(area.right() - age / span * area.width(), y(readings_[i].value));
      if (i == 0) {
        line.moveTo(point);
      } else {
        line.lineTo(point);
      }
    }
    painter.setPen(QPen(palette().text().color(), 1.5));
    painter.drawPath(line);
  }
  // The scale: the volts at the top and the bottom of the strip.
  painter.setPen(palette().text().color());
  const QRectF labels = area.adjusted(4, 2, -4, -2);
  painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop, ScaleText(high));
  painter.drawText(labels, Qt::AlignLeft | Qt::AlignBottom, ScaleText(low));
  painter.setPen(palette().mid().color());
  painter.drawRect(area);
}

QString MeterTrendStrip::ScaleText(double volts) const {
  return tr("%1 В").arg(volts, 0, 'f', 2);
}

}  // namespace tolva::app
