#pragma once

#include <cstdio>
#include <string>

#include "protocol/message_sink.h"

namespace tolva::cli {

// Each message the workflows show, as a line "message: <text>" on stdout.
class LineMessages final : public protocol::MessageSink {
 public:
  void ShowMessage(const std::string& text) override {
    std::printf("message: %s\n", text.c_str());
    std::fflush(stdout);
  }
};

}  // namespace tolva::cli
