#include "app/meter_trend_strip.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tolva::app {

MeterTrendStrip::MeterTrendStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MeterTrendStrip"));
  setAccessibleName(tr("Показания за последние полминуты"));
  setMinimumHeight(fontMetrics().height() * 4);
  // It paints every pixel of itself: what lies behind it is not painted again each reading.
  setAttribute(Qt::WA_OpaquePaintEvent);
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
  painter.fillRect(rect(), palette().window());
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
    painter.setPen(QPen(palette().text().color(), 1.5));
    painter.drawPath(Line(area, y));
  }
  // The scale: the volts at the top and the bottom of the strip.
  painter.setPen(palette().text().color());
  const QRectF labels = area.adjusted(4, 2, -4, -2);
  painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop, ScaleText(high));
  painter.drawText(labels, Qt::AlignLeft | Qt::AlignBottom, ScaleText(low));
  painter.setPen(palette().mid().color());
  painter.drawRect(area);
}

// A fast meter gives more readings than the strip has pixels: each pixel
// column is drawn as the span of its readings, so the line costs the same
// whatever the rate, and noise still shows as the band it is.
QPainterPath MeterTrendStrip::Line(const QRectF& area,
                                   const std::function<double(double)>& y) const {
  const auto end = readings_.back().at;
  const double span = std::chrono::duration<double>(kSpan).count();
  QPainterPath line;
  std::optional<int> column;
  double low = 0;
  double high = 0;
  const auto flush = [&] {
    if (!column) return;
    const QPointF top(*column, y(high));
    const QPointF bottom(*column, y(low));
    if (line.elementCount() == 0) {
      line.moveTo(top);
    } else {
      line.lineTo(top);
    }
    if (high != low) line.lineTo(bottom);
  };
  for (const auto& r : readings_) {
    const double age = std::chrono::duration<double>(end - r.at).count();
    const int x = static_cast<int>(std::lround(area.right() - age / span * area.width()));
    if (column != x) {
      flush();
      column = x;
      low = high = r.value;
    }
    low = std::min(low, r.value);
    high = std::max(high, r.value);
  }
  flush();
  return line;
}

QString MeterTrendStrip::ScaleText(double volts) const {
  return tr("%1 В").arg(volts, 0, 'f', 2);
}

}  // namespace tolva::app
