#pragma once

// The about box: the program's name, its version and its build date, over an
// OK button. It has no behaviour of its own; whoever opens it fills the two
// texts.

#include <QDialog>
#include <memory>

namespace Ui {
class TfAbout;
}

namespace tolva::app {

class TfAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfAbout(QWidget* owner);
  ~TfAbout() override;

  // Shows the two texts and fits the box around them: never smaller than its
  // layout, larger only where a stand-in font needs the room.
  void SetFacts(const QString& version, const QString& buildDate);
  // Places the box over the middle of `owner`.
  void CentreOn(const QWidget& owner);

 private:
  std::unique_ptr<Ui::TfAbout> ui;
};

}  // namespace tolva::app
