#pragma once

// The meter beside a step of the guided check: its reading large, what the
// program waits for ("hold the probe still", "outside the tolerance: is the
// probe on the right point?", the mode to set), and the last half minute as
// a strip with the step's tolerance band, so a sag when a switch turns on
// is seen. A step is judged once its reading settled (meter_settle.h); only
// readings that came after the step was shown count for it.

#include <QWidget>
#include <optional>
#include <vector>

#include "platform/bench_meter.h"
#include "protocol/meter_settle.h"

class QLabel;

namespace tolva::app {

class MeterFeed;
class MeterTrendStrip;

class GuidedMeterPanel : public QWidget {
  Q_OBJECT

 public:
  GuidedMeterPanel(MeterFeed& feed, QWidget* parent = nullptr);

  // The step to read from now on; null between steps and for a step the
  // meter does not read. Shown only while the meter is connected.
  void Aim(const protocol::BringUpStep* step);
  // The reading that settled outside the tolerance, while it waits.
  std::optional<double> Settled() const { return settled_; }
  // True while a step is aimed at and the meter is connected.
  bool Reading() const;

 signals:
  // The step's reading settled and is judged on `value`.
  void Judged(double value);

 private:
  void Take(const std::vector<platform::MeterReading>& readings);
  void ShowConnection();

  MeterFeed& feed_;
  const protocol::BringUpStep* step_ = nullptr;
  std::optional<protocol::ReadingSettle> settle_;
  std::chrono::steady_clock::time_point aimedAt_;
  std::optional<double> settled_;
  QLabel* ReadingLabel = nullptr;
  QLabel* StateLabel = nullptr;
  MeterTrendStrip* TrendStrip = nullptr;
};

}  // namespace tolva::app
