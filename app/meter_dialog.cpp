/*
 * Lets the user pick, scan for and connect one bench meter, then shows its latest reading in large
 * type with a trend strip below. The dialog only drives the window's shared MeterFeed: buttons
 * call its Open and Close, and its ConnectionChanged, ReadingsCame and Lost signals update the
 * labels and strip. Connect and disconnect are therefore reflected through ShowConnection rather
 * than set directly in the button handler. A successful connection's address is stored so the next
 * dialog offers it first.
 */
#include "app/meter_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/busy_cursor.h"
#include "app/meter_feed.h"
#include "app/meter_memory.h"
#include "app/meter_trend_strip.h"
#include "protocol/fixed_point.h"

namespace tolva::app {

QString MeterReadingText(const platform::MeterReading& r) {
  if (r.overload) return MeterDialog::tr("перегрузка");
  // A digit count outside 0..6 falls back to 3 decimals, e.g. digits 9 gives "4.980".
  const int digits = r.digits >= 0 && r.digits <= 6 ? r.digits : 3;
  const QString value = QString::fromStdString(protocol::FixedPoint(r.value, digits));
  switch (r.quantity) {
    case platform::MeterQuantity::kVoltage:
      return r.ac ? MeterDialog::tr("%1 В ~").arg(value)
                  : QCoreApplication::translate("MeterDialog", "%1 В").arg(value);
    case platform::MeterQuantity::kCurrent:
      return MeterDialog::tr("%1 А").arg(value);
    case platform::MeterQuantity::kResistance:
      return MeterDialog::tr("%1 Ом").arg(value);
    // Readings of any other quantity show the bare number with no unit.
    case platform::MeterQuantity::kOther:
      break;
  }
  return value;
}

MeterDialog::MeterDialog(MeterFeed& feed, QWidget* parent) : QDialog(parent), feed_(feed) {
  setObjectName(QStringLiteral("MeterDialog"));
  setWindowTitle(tr("Мультиметр"));
  MeterBox = new QComboBox(this);
  MeterBox->setObjectName(QStringLiteral("MeterBox"));
  MeterBox->setEditable(true);
  MeterBox->setToolTip(
      tr("Драйвер и подключение, например scpi-dmm:conn=/dev/usbtmc0 или "
         "uni-t-ut61e:conn=/dev/ttyUSB0"));
  for (const auto& name : platform::MeterDriverNames()) {
    // Each driver is offered with ":conn=" appended, so the user only completes the connection
    // part.
    MeterBox->addItem(QString::fromStdString(name + ":conn="));
  }
  // No index means the box starts empty rather than on the first driver.
  MeterBox->setCurrentIndex(-1);
  // The meter connected last time is offered first.
  if (const QString remembered = RememberedMeter(); !remembered.isEmpty()) {
    MeterBox->insertItem(0, remembered);
    MeterBox->setCurrentIndex(0);
  }
  auto* label = new QLabel(tr("&Мультиметр:"), this);
  label->setBuddy(MeterBox);
  ScanButton = new QPushButton(tr("Искать"), this);
  ScanButton->setObjectName(QStringLiteral("ScanButton"));
  ConnectButton = new QPushButton(tr("Подключить"), this);
  ConnectButton->setObjectName(QStringLiteral("ConnectButton"));
  StatusLabel = new QLabel(tr("Мультиметр не подключён"), this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  StatusLabel->setWordWrap(true);
  ReadingLabel = new QLabel(QStringLiteral("—"), this);
  ReadingLabel->setObjectName(QStringLiteral("ReadingLabel"));
  ReadingLabel->setAccessibleDescription(tr("Показание мультиметра"));
  QFont big = ReadingLabel->font();
  big.setPointSizeF(big.pointSizeF() * 2.4);
  big.setBold(true);
  ReadingLabel->setFont(big);
  TrendStrip = new MeterTrendStrip(this);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(MeterBox, 1);
  row->addWidget(ScanButton);
  row->addWidget(ConnectButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(StatusLabel);
  layout->addWidget(ReadingLabel);
  layout->addWidget(TrendStrip, 1);
  setMinimumWidth(fontMetrics().averageCharWidth() * 70);
  connect(ScanButton, &QPushButton::clicked, this, &MeterDialog::ScanButtonClick);
  connect(ConnectButton, &QPushButton::clicked, this, &MeterDialog::ConnectButtonClick);
  connect(&feed_, &MeterFeed::ReadingsCame, this, &MeterDialog::ShowReadings);
  connect(&feed_, &MeterFeed::ConnectionChanged, this, &MeterDialog::ShowConnection);
  connect(&feed_, &MeterFeed::Lost, this, [this](const QString& why) {
    StatusLabel->setText(tr("Мультиметр перестал отвечать: %1").arg(why));
  });
  // The feed outlives the dialog and may already be connected when it opens, so the controls start
  // from its current state.
  ShowConnection(feed_.Connected());
}

// Meters on USB answer a scan; serial and network ones need their connection named.
void MeterDialog::ScanButtonClick() {
  std::vector<platform::FoundMeter> found;
  {
    const BusyCursor busy;
    found = platform::ScanBenchMeters();
  }
  // Inserting at 0 in reverse order leaves the found meters at the top in scan order: found A, B
  // inserts B, then A, giving A, B.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    MeterBox->insertItem(0, QString::fromStdString(it->name));
  }
  StatusLabel->setText(found.empty()
                           ? tr("На USB мультиметры не найдены: укажите подключение (conn=)")
                           : tr("Найдено мультиметров: %1").arg(found.size()));
  if (!found.empty()) MeterBox->setCurrentIndex(0);
}

void MeterDialog::ConnectButtonClick() {
  // The one button toggles; Close emits ConnectionChanged(false), which relabels the button and
  // re-enables the box.
  if (feed_.Connected()) {
    feed_.Close();
    StatusLabel->setText(tr("Мультиметр отключён"));
    return;
  }
  const QString address = MeterBox->currentText().trimmed();
  QString error;
  if (!feed_.Open(address, error)) {
    StatusLabel->setText(tr("Мультиметр не читается: %1").arg(error));
    return;
  }
  // The address is kept only after the meter opened, so a mistyped one is not offered next time.
  RememberMeter(address);
}

void MeterDialog::ShowConnection(bool connected) {
  ConnectButton->setText(connected ? tr("Отключить") : tr("Подключить"));
  // The address and scan stay locked while connected, so the box always shows what is being read.
  MeterBox->setEnabled(!connected);
  ScanButton->setEnabled(!connected);
  if (connected) {
    StatusLabel->setText(feed_.Identity());
    MeterBox->setEditText(feed_.Address());
    // Each new connection starts an empty strip, so readings of an earlier meter are not mixed in.
    TrendStrip->Clear();
  } else {
    ReadingLabel->setText(QStringLiteral("—"));
  }
}

void MeterDialog::ShowReadings(const std::vector<platform::MeterReading>& readings) {
  for (const auto& r : readings) {
    // Overloads have no usable value, so they are left out of the strip though the label still
    // says "перегрузка".
    if (!r.overload) TrendStrip->AddReading(r.value, r.at);
  }
  // MeterFeed emits only non-empty batches, oldest first, so back() is the newest reading.
  ReadingLabel->setText(MeterReadingText(readings.back()));
}

}  // namespace tolva::app
