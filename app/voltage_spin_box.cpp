#include "app/voltage_spin_box.h"

#include <cmath>
#include <limits>

namespace tolva::app {

namespace {

// Values are whole hundredths; this absorbs the binary error of their doubles.
constexpr double kTolerance = 1e-9;

}  // namespace

VoltageSpinBox::VoltageSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(2);
}

double VoltageSpinBox::SnappedTarget(int steps) const {
  const double step = singleStep();
  if (steps == 0 || step <= 0) return value();
  const double multiples = value() / step;
  // Off a multiple, the first step only reaches the nearest multiple that way.
  const double base =
      steps > 0 ? std::floor(multiples + kTolerance) : std::ceil(multiples - kTolerance);
  const double target = (base + steps) * step;
  if (target < minimum() - kTolerance || target > maximum() + kTolerance) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return target;
}

void VoltageSpinBox::stepBy(int steps) {
  const double target = SnappedTarget(steps);
  if (!std::isnan(target)) setValue(target);
}

QString VoltageSpinBox::WithLocaleSeparator(QString text) const {
  const QString point = locale().decimalPoint();
  const QChar other = point == QStringLiteral(",") ? QLatin1Char('.') : QLatin1Char(',');
  if (point.size() == 1) text.replace(other, point[0]);
  return text;
}

QValidator::State VoltageSpinBox::validate(QString& text, int& pos) const {
  text = WithLocaleSeparator(text);  // the edit shows what it takes
  return QDoubleSpinBox::validate(text, pos);
}

double VoltageSpinBox::valueFromText(const QString& text) const {
  return QDoubleSpinBox::valueFromText(WithLocaleSeparator(text));
}

QAbstractSpinBox::StepEnabled VoltageSpinBox::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (!std::isnan(SnappedTarget(1))) enabled |= StepUpEnabled;
  if (!std::isnan(SnappedTarget(-1))) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace tolva::app
