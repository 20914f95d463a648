#pragma once

// The workflows' messages as modal boxes owned by the main window, titled
// with its caption, with one OK button. A busy cursor steps aside while the
// box is up, so the user can click it.

#include "protocol/message_sink.h"

class QWidget;

namespace tolva::app {

class WindowMessages final : public protocol::MessageSink {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void ShowMessage(const std::string& text) override;

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace tolva::app
