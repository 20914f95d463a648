#pragma once

// The workflows' messages as modal boxes owned by the main window, titled
// with its caption, with one OK button. A busy cursor steps aside while the
// box is up, so the user can click it. A board that could not be reached
// also gets a button that opens the connection doctor, where there is one.

#include <functional>

#include "protocol/message_sink.h"

class QWidget;

namespace tolva::app {

class WindowMessages final : public protocol::MessageSink {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void ShowMessage(const std::string& text) override;
  void OfferDoctor(std::function<void()> open) { openDoctor_ = std::move(open); }

 private:
  QWidget* owner_ = nullptr;
  std::function<void()> openDoctor_;
};

}  // namespace tolva::app
