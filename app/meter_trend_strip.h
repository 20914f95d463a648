#pragma once

// The meter's last half minute as a strip: each reading a point of a line
// against time, and the step's tolerance band drawn behind it, so that a
// sag when a switch turns on is seen, not only the reading of the moment.

#include <QPolygonF>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

namespace tolva::app {

class MeterTrendStrip : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kSpan{30};

  explicit MeterTrendStrip(QWidget* parent = nullptr);

  void AddReading(double value, Clock::time_point at);
  // The band of the step being read; none between steps.
  void SetBand(std::optional<std::pair<double, double>> band);
  void Clear();
  std::size_t Readings() const { return readings_.size(); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Point {
    double value;
    Clock::time_point at;
  };
  std::pair<double, double> Range() const;
  QString ScaleText(double volts) const;
  QPolygonF Trace(const QRectF& area, const std::function<double(double)>& y) const;

  std::deque<Point> readings_;
  std::optional<std::pair<double, double>> band_;
};

}  // namespace tolva::app
