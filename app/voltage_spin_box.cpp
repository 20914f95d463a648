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

QAbstractSpinBox::StepEnabled VoltageSpinBox::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (!std::isnan(SnappedTarget(1))) enabled |= StepUpEnabled;
  if (!std::isnan(SnappedTarget(-1))) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace tolva::app
