#pragma once

#include <string>
#include <vector>

#include "protocol/message_sink.h"

namespace tolva::testing {

// Keeps every message shown, in order.
class RecordingMessages final : public protocol::MessageSink {
 public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

}  // namespace tolva::testing
