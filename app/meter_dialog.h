#pragma once

// «Мультиметр…»: the bench meter the program reads by itself. The meter is
// named as on the command line (a driver and its connection, or one the
// scan found); once connected, its reading shows large, with the last half
// minute as a strip below it.

#include <QDialog>
#include <QTimer>
#include <optional>

#include "host/meter_opening.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tolva::app {

class MeterTrendStrip;

class MeterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MeterDialog(QWidget* parent = nullptr);
  ~MeterDialog() override;

  void ScanButtonClick();
  void ConnectButtonClick();
  // The meter being read; null when none is.
  platform::BenchMeter* Meter() const { return opened_ ? opened_->meter.get() : nullptr; }

 private:
  void Look();
  void Disconnect(const QString& why);

  std::optional<host::OpenedMeter> opened_;
  QTimer timer_;
  QComboBox* MeterBox = nullptr;
  QPushButton* ScanButton = nullptr;
  QPushButton* ConnectButton = nullptr;
  QLabel* StatusLabel = nullptr;
  QLabel* ReadingLabel = nullptr;
  MeterTrendStrip* TrendStrip = nullptr;
};

}  // namespace tolva::app
