#pragma once

// The bench meter the window reads, one for the whole window: the meter's
// dialog connects and disconnects it, and whatever shows readings (the
// dialog, the guided check) hears them from here, so none takes readings
// from another. It lives as long as the window, so closing the meter's
// dialog keeps the meter read.

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/meter_opening.h"

namespace tolva::app {

class MeterFeed : public QObject {
  Q_OBJECT

 public:
  // `aim` says, at each look, the volts the test bed's meter is to read (the
  // virtual board at the point the walk names); empty: it reads 0 V.
  explicit MeterFeed(std::function<double()> aim = {}, QObject* parent = nullptr);
  ~MeterFeed() override;

  // Opens the meter `address` names; false with the reason in `error`.
  bool Open(const QString& address, QString& error);
  void Close();
  bool Connected() const { return opened_.has_value(); }
  // What the meter says it is; the test bed's meter says so too.
  QString Identity() const { return identity_; }
  QString Address() const { return address_; }
  // What the test bed's meter is to read changed (the walk named another
  // point): it reads that from now on, not from the next look.
  void AimAgain();

 signals:
  // The readings that came since the last look, oldest first.
  void ReadingsCame(const std::vector<platform::MeterReading>& readings);
  // The meter stopped answering; it is closed.
  void Lost(const QString& why);
  void ConnectionChanged(bool connected);

 private:
  void Look();

  std::function<double()> aim_;
  std::shared_ptr<std::atomic<double>> aimed_ = std::make_shared<std::atomic<double>>(0.0);
  std::optional<host::OpenedMeter> opened_;
  QString identity_;
  QString address_;
  QTimer timer_;
};

}  // namespace tolva::app
