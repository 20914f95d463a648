#include "app/meter_trend_strip.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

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
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().text());
    painter.drawPolygon(Trace(area, y));
    painter.setBrush(Qt::NoBrush);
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
// column is drawn as the span of its readings, and the columns as one
// filled outline, so the trace costs the same whatever the rate and noise
// shows as the band it is. A steady reading is a line 1.5 pixels thick.
QPolygonF MeterTrendStrip::Trace(const QRectF& area, const std::function<double(double)>& y) const {
  constexpr double kHalfLine = 0.75;
  const auto end = readings_.back().at;
  const double span = std::chrono::duration<double>(kSpan).count();
  struct Column {
    int x;
    double low;
    double high;
  };
  std::vector<Column> columns;
  for (const auto& r : readings_) {
    const double age = std::chrono::duration<double>(end - r.at).count();
    const int x = static_cast<int>(std::lround(area.right() - age / span * area.width()));
    if (columns.empty() || columns.back().x != x) columns.push_back({x, r.value, r.value});
    columns.back().low = std::min(columns.back().low, r.value);
    columns.back().high = std::max(columns.back().high, r.value);
  }
  QPolygonF outline;
  for (const Column& c : columns) outline << QPointF(c.x, y(c.high) - kHalfLine);
  for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
    outline << QPointF(c->x, y(c->low) + kHalfLine);
  }
  return outline;
}

QString MeterTrendStrip::ScaleText(double volts) const {
  return tr("%1 В").arg(volts, 0, 'f', 2);
}

}  // namespace tolva::app
