#pragma once

// The meter the user last connected, kept in the program's settings so the
// meter's dialog offers it again next time.

#include <QString>

namespace tolva::app {

// Empty when none was kept.
QString RememberedMeter();
void RememberMeter(const QString& address);

}  // namespace tolva::app
