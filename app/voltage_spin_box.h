#pragma once

// A voltage spin edit: two decimals; the arrows move to the next whole
// multiple of the step and refuse a step that would leave the range; any
// value in range can be typed (2.7 V only so, with a step of 0.25). It
// writes the locale's decimal separator and takes a point or a comma typed.

#include <QDoubleSpinBox>

namespace tolva::app {

class VoltageSpinBox : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit VoltageSpinBox(QWidget* parent = nullptr);
  void stepBy(int steps) override;
  QValidator::State validate(QString& text, int& pos) const override;
  double valueFromText(const QString& text) const override;

 protected:
  StepEnabled stepEnabled() const override;

 private:
  // The multiple of the step `steps` steps away, or NaN outside the range.
  double SnappedTarget(int steps) const;
  // `text` with the other separator typed turned into the locale's.
  QString WithLocaleSeparator(QString text) const;
};

}  // namespace tolva::app
