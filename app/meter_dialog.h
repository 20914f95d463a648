#pragma once

// «Мультиметр…»: the bench meter the program reads by itself. The meter is
// named as on the command line (a driver and its connection, or one the
// scan found); once connected, its reading shows large, with the last half
// minute as a strip below it. The meter is the window's (MeterFeed): closed,
// the dialog leaves it connected for the guided check.

#include <QDialog>
#include <vector>

#include "platform/bench_meter.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tolva::app {

class MeterFeed;
class MeterTrendStrip;

// A reading as the window shows it: "4.9800 В", "перегрузка".
QString MeterReadingText(const platform::MeterReading& reading);

class MeterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MeterDialog(MeterFeed& feed, QWidget* parent = nullptr);

  void ScanButtonClick();
  void ConnectButtonClick();

 private:
  void ShowReadings(const std::vector<platform::MeterReading>& readings);
  void ShowConnection(bool connected);

  MeterFeed& feed_;
  QComboBox* MeterBox = nullptr;
  QPushButton* ScanButton = nullptr;
  QPushButton* ConnectButton = nullptr;
  QLabel* StatusLabel = nullptr;
  QLabel* ReadingLabel = nullptr;
  MeterTrendStrip* TrendStrip = nullptr;
};

}  // namespace tolva::app
