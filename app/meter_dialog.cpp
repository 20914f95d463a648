#include "app/meter_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/busy_cursor.h"
#include "app/meter_trend_strip.h"
#include "protocol/fixed_point.h"

namespace tolva::app {

namespace {

// How often the readings that came are shown.
constexpr std::chrono::milliseconds kLookPeriod{100};

QString ReadingText(const platform::MeterReading& r) {
  if (r.overload) return MeterDialog::tr("перегрузка");
  const int digits = r.digits >= 0 && r.digits <= 6 ? r.digits : 3;
  const QString value = QString::fromStdString(protocol::FixedPoint(r.value, digits));
  switch (r.quantity) {
    case platform::MeterQuantity::kVoltage:
      return r.ac ? MeterDialog::tr("%1 В ~").arg(value) : MeterDialog::tr("%1 В").arg(value);
    case platform::MeterQuantity::kCurrent:
      return MeterDialog::tr("%1 А").arg(value);
    case platform::MeterQuantity::kResistance:
      return MeterDialog::tr("%1 Ом").arg(value);
    case platform::MeterQuantity::kOther:
      break;
  }
  return value;
}

}  // namespace

MeterDialog::MeterDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MeterDialog"));
  setWindowTitle(tr("Мультиметр"));
  MeterBox = new QComboBox(this);
  MeterBox->setObjectName(QStringLiteral("MeterBox"));
  MeterBox->setEditable(true);
  MeterBox->setToolTip(
      tr("Драйвер и подключение, например scpi-dmm:conn=/dev/usbtmc0 или "
         "uni-t-ut61e:conn=/dev/ttyUSB0"));
  for (const auto& name : platform::MeterDriverNames()) {
    MeterBox->addItem(QString::fromStdString(name + ":conn="));
  }
  MeterBox->setCurrentIndex(-1);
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
  timer_.setInterval(kLookPeriod);
  connect(&timer_, &QTimer::timeout, this, &MeterDialog::Look);
}

MeterDialog::~MeterDialog() {
  timer_.stop();
}

// Meters on USB answer a scan; serial and network ones need their connection named.
void MeterDialog::ScanButtonClick() {
  std::vector<platform::FoundMeter> found;
  {
    const BusyCursor busy;
    found = platform::ScanBenchMeters();
  }
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    MeterBox->insertItem(0, QString::fromStdString(it->name));
  }
  StatusLabel->setText(found.empty()
                           ? tr("На USB мультиметры не найдены: укажите подключение (conn=)")
                           : tr("Найдено мультиметров: %1").arg(found.size()));
  if (!found.empty()) MeterBox->setCurrentIndex(0);
}

void MeterDialog::ConnectButtonClick() {
  if (opened_) {
    Disconnect(tr("Мультиметр отключён"));
    return;
  }
  std::string error;
  {
    const BusyCursor busy;  // a meter on a slow line takes a while to answer
    opened_ = host::OpenMeter(MeterBox->currentText().trimmed().toStdString(), {}, error);
  }
  if (!opened_) {
    StatusLabel->setText(tr("Мультиметр не читается: %1").arg(QString::fromStdString(error)));
    return;
  }
  StatusLabel->setText(QString::fromStdString(opened_->meter->Identity()));
  ConnectButton->setText(tr("Отключить"));
  MeterBox->setEnabled(false);
  ScanButton->setEnabled(false);
  TrendStrip->Clear();
  timer_.start();
}

void MeterDialog::Look() {
  if (!opened_) return;
  if (const std::string failure = opened_->meter->Failure(); !failure.empty()) {
    Disconnect(tr("Мультиметр перестал отвечать: %1").arg(QString::fromStdString(failure)));
    return;
  }
  const auto readings = opened_->meter->Take();
  for (const auto& r : readings) {
    if (!r.overload) TrendStrip->AddReading(r.value, r.at);
  }
  if (!readings.empty()) ReadingLabel->setText(ReadingText(readings.back()));
}

void MeterDialog::Disconnect(const QString& why) {
  timer_.stop();
  opened_.reset();
  StatusLabel->setText(why);
  ReadingLabel->setText(QStringLiteral("—"));
  ConnectButton->setText(tr("Подключить"));
  MeterBox->setEnabled(true);
  ScanButton->setEnabled(true);
}

}  // namespace tolva::app
