#include "app/meter_memory.h"

#include <QSettings>

namespace tolva::app {

namespace {

// The program's own settings, beside the language choice: on Linux the file
// Zelmo/Norvalis.conf in the user's configuration folder, on Windows the
// key Software\Zelmo\Norvalis.
QSettings Settings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelmo"),
                   QStringLiteral("Norvalis"));
}

const QString kAddressKey = QStringLiteral("Meter/Address");

}  // namespace

QString RememberedMeter() {
  const QVariant value = Settings().value(kAddressKey);
  // Anything but text (a hand-edited file) is as if nothing was kept.
  return value.userType() == QMetaType::QString ? value.toString() : QString();
}

void RememberMeter(const QString& address) {
  Settings().setValue(kAddressKey, address);
}

}  // namespace tolva::app
