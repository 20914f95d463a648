#pragma once

// "Диагностика подключения": the connection doctor's findings, one row each
// with its verdict's icon, what was checked and what was found; the chosen
// row's fix and what was seen below it, and a button that copies the fix.

#include <QDialog>
#include <functional>
#include <vector>

#include "protocol/connection_doctor.h"

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tolva::app {

class ConnectionDoctorDialog final : public QDialog {
  Q_OBJECT

 public:
  using Diagnose = std::function<std::vector<protocol::Finding>()>;
  ConnectionDoctorDialog(Diagnose diagnose, QWidget* parent);

 private:
  void Examine();
  void ShowChosen();
  void CopyFix();

  Diagnose diagnose_;
  std::vector<protocol::Finding> findings_;
  QTreeWidget* rows_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QPushButton* copy_ = nullptr;
};

}  // namespace tolva::app
